#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A cell of character "!" painted on the grid and not stored: column 3, row 2.
void paintCell(Fixture& f)
{
    f.e.session.pressOnGrid(1, 3 * 32 + 5, 2 * 32 + 5);
    f.e.session.releaseOnGrid();
}

struct Output {
    const char* name;
    std::function<void(Fixture&)> run;
    std::string file;
    std::size_t offset;  // of the top row of "!" in the file
    std::uint8_t row;    // that row with the painted cell
    bool saves;          // the document's own file: nothing is left unsaved
};

const Output outputs[] = {
    {"save", [](Fixture& f) { f.e.commands.save(); }, "/fonts/a.gly", 1 + 64 * 1 + 8 * 3 + 2, 1, true},
    {"save as",
     [](Fixture& f) {
         f.dialogs.choices = {chosen("/fonts", {"b.gly"})};
         f.e.commands.saveAs();
     },
     "/fonts/b.gly", 1 + 64 * 1 + 8 * 3 + 2, 1, true},
    {"export",
     [](Fixture& f) {
         f.dialogs.choices = {chosen("/out", {"a.ch8"})};
         f.e.commands.exportFont();
     },
     "/out/a.ch8", 8 * 1 + 2, 0x10, false},
    {"tape export",
     [](Fixture& f) {
         f.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{60000, "", true}; };
         f.dialogs.choices = {chosen("/out", {"a.tap"})};
         f.e.commands.exportTape();
     },
     "/out/a.tap", 24 + 8 * 1 + 2, 0x10, false},
};

}  // namespace

// The glyph on the grid is part of what goes out, stored or not, whether or not automatic
// storing is on; it is stored first, as one step undo takes back.
TEST(Unsaved, EveryWayOutTakesTheGlyphOnTheGrid)
{
    for (const Output& o : outputs) {
        for (const bool autoStore : {true, false}) {
            SCOPED_TRACE(std::string(o.name) + (autoStore ? "" : " without automatic storing"));
            Fixture f;
            f.view.autoStore = autoStore;
            f.e.document.filePath = "/fonts/a.gly";
            paintCell(f);
            ASSERT_TRUE(f.e.document.modified);
            ASSERT_TRUE(f.view.shownModified);
            o.run(f);
            ASSERT_TRUE(f.files.files.count(o.file));
            EXPECT_EQ(f.files.files[o.file].at(o.offset), o.row);
            EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][2], 1);
            EXPECT_EQ(f.e.session.editedGlyph()[3][2], 1);
            EXPECT_EQ(f.e.document.modified, !o.saves);
            EXPECT_EQ(f.view.shownModified, !o.saves);
            f.dialogs.answers = {Answer::cancel};
            EXPECT_EQ(f.e.commands.mayClose(), o.saves);  // a saved font closes without a question
            EXPECT_EQ(f.dialogs.boxes.size(), o.saves ? 0u : 1u);
            f.e.session.undo();
            EXPECT_EQ(f.e.document.font.glyph(0, 1)[3][2], 0);
            EXPECT_EQ(f.e.session.editedGlyph()[3][2], 1);
        }
    }
}

// A cancelled dialog writes nothing and stores nothing.
TEST(Unsaved, ACancelledOutputLeavesTheGlyphUnstored)
{
    Fixture f;
    paintCell(f);
    f.e.commands.saveAs();
    f.e.commands.exportFont();
    f.dialogs.tapeDialog = [](const TapeParameters&) { return TapeParameters{60000, "", true}; };
    f.e.commands.exportTape();
    EXPECT_EQ(f.files.writes, 0);
    EXPECT_EQ(f.e.document.font.glyph(0, 1), Glyph{});
    EXPECT_EQ(f.e.session.editedGlyph()[3][2], 1);
    EXPECT_EQ(f.e.session.history().stepCount(), 1u);  // the stroke alone
}

// The mark shows exactly when there is something to save: painting shows it at once,
// browsing and storing an equal glyph do not, and painting the cell back clears it.
TEST(Unsaved, TheMarkFollowsTheFontAndTheGrid)
{
    Fixture f;
    const int shows = f.view.stateShows;
    f.e.session.nextCharacter();
    f.e.session.pickCharacterAt(300, 50);
    f.e.session.nextSet();
    f.e.session.choosePalette(PaletteChoice::cyanOnBlue);
    f.e.session.storeGlyph();
    f.e.session.revertGlyph();
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.view.stateShows, shows);  // the title is not set again for nothing

    f.e.session.pressOnGrid(1, 5, 5);
    EXPECT_TRUE(f.view.shownModified);  // within the stroke
    f.e.session.pressOnGrid(2, 5, 5);  // the right button clears the cell again
    f.e.session.releaseOnGrid();
    EXPECT_FALSE(f.view.shownModified);
    f.e.session.invert();
    f.e.session.nextCharacter();  // stored on the way
    EXPECT_TRUE(f.view.shownModified);
    f.e.session.previousCharacter();
    f.e.session.invert();
    f.e.session.storeGlyph();  // stored back as it was
    EXPECT_FALSE(f.view.shownModified);
}
