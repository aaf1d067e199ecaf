#include <gtest/gtest.h>

#include "fakes.h"
#include "formats/glyfile.h"
#include "glyph/transforms.h"
#include "text/glyphtext.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Press = EditSession::StripPress;

// The middle of a character's cell in the strip.
double stripX(int character) { return 24.0 * (character % 32) + 12; }
// The integer division picks the row before anything becomes a double: character 40 is column 8 of
// row 1, so its middle is x = 204, y = 36.
double stripY(int character) { return 24.0 * (character / 32) + 12; }

void press(Editor& e, Press kind, int character) { e.session.pressOnStrip(kind, stripX(character), stripY(character)); }

// Both ends are included, so range(0, 95) has 96 entries.
std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int c = from; c <= to; ++c)
        r.push_back(c);
    return r;
}

// A glyph that tells its character and set apart: a pixel for the character's bits and one
// for the set.
Glyph numbered(int character, int set = 0)
{
    // Seven bits cover characters 0 to 95. Character 10, binary 0001010, sets g[1][0] and g[3][0].
    // These pixels have 0 as second index and the set's pixel has 7, so the two never overlap.
    Glyph g{};
    for (int bit = 0; bit < 7; ++bit)
        g[bit][0] = static_cast<std::uint8_t>(character >> bit & 1);
    // This pixel is set even for character 0, so no numbered glyph equals a blank one and a clear
    // can be told from an untouched glyph. The pixel repeats after eight sets: sets 0 and 8 look
    // the same.
    g[set % 8][7] = 1;
    return g;
}

// A fixture whose font holds a recognisable glyph in each place, so a test can tell where a glyph
// came from and whether it was changed.
struct Numbered : Fixture {
    explicit Numbered(int sets = 1)
    {
        std::vector<GlyphSet> font(static_cast<std::size_t>(sets));
        for (int s = 0; s < sets; ++s)
            for (int c = 0; c < charactersPerSet; ++c)
                font[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = numbered(c, s);
        // The tests count on this leaving an unmodified document with nothing to undo; some check
        // both flags with only selecting in between.
        e.commands.replaceDocument(font);
    }
    // Reads the font, not the grid, so an unstored edit of the current character does not show
    // here.
    const Glyph& stored(int character, int set = 0) { return e.document.font.glyph(set, character); }
    // No data and data that cannot be decoded both give an empty list, so a failed copy shows up
    // as a failed comparison and not as an exception.
    std::vector<Glyph> onClipboard() { return glyphsFromData(clipboard.data.value_or("")).value_or(std::vector<Glyph>{}); }
};

}  // namespace

TEST(Selection, GesturesOfTheStrip)
{
    struct Case {
        const char* name;
        std::function<void(Editor&)> gestures;
        // In ascending order, whatever the order of the presses.
        std::vector<int> selected;
        int current;
    };
    // An extending press measures from the current character, not from the last end: after 10 and
    // 14, a press on 8 gives 8 to 10. Cases without a first pick start at character 1, where a new
    // session stands, which is why select all leaves 1 current and the next character is 2.
    const Case cases[] = {
        {"a plain press picks one", [](Editor& e) { press(e, Press::pick, 40); }, {40}, 40},
        {"shift extends forwards from the current character",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::extend, 14); }, range(10, 14), 10},
        {"and backwards, across rows", [](Editor& e) { press(e, Press::pick, 40); press(e, Press::extend, 30); },
         range(30, 40), 40},
        {"a second shift press replaces the range",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::extend, 14); press(e, Press::extend, 8); },
         range(8, 10), 10},
        {"ctrl adds and removes",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::toggle, 20); press(e, Press::toggle, 30); press(e, Press::toggle, 20); },
         {10, 30}, 10},
        {"ctrl never removes the current character",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::toggle, 20); press(e, Press::toggle, 10); }, {10, 20}, 10},
        {"a drag selects what it passes, back and forth",
         [](Editor& e) {
             press(e, Press::pick, 5);
             e.session.dragOnStrip(stripX(50), stripY(50));
             // Coming back from 50 to 9 has to shrink the range to 5..9; a drag that only added
             // characters would leave 10 to 50 selected.
             e.session.dragOnStrip(stripX(9), stripY(9));
             e.session.releaseOnStrip();
             e.session.dragOnStrip(stripX(70), stripY(70));  // after the release: no drag
         },
         range(5, 9), 5},
        {"a drag past the strip's corner stops at the last character",
         [](Editor& e) { press(e, Press::pick, 90); e.session.dragOnStrip(5000, 5000); }, range(90, 95), 90},
        {"a ctrl press does not drag",
         [](Editor& e) { press(e, Press::pick, 5); press(e, Press::toggle, 7); e.session.dragOnStrip(stripX(20), stripY(20)); },
         {5, 7}, 5},
        {"select all", [](Editor& e) { e.session.selectAll(); }, range(0, 95), 1},
        {"escape returns to the current one", [](Editor& e) { e.session.selectAll(); e.session.selectCurrentOnly(); }, {1}, 1},
        {"a plain press returns to one",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::extend, 20); press(e, Press::pick, 15); }, {15}, 15},
        {"so does a press on the current character",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::extend, 20); press(e, Press::pick, 10); }, {10}, 10},
        {"and the character buttons",
         [](Editor& e) { e.session.selectAll(); e.session.nextCharacter(); }, {2}, 2},
        {"a press on the frame changes nothing",
         [](Editor& e) { press(e, Press::pick, 10); press(e, Press::extend, 20); e.session.pressOnStrip(Press::pick, -1, 5); },
         range(10, 20), 10},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no selection or unfinished drag carries over into
        // the next.
        Fixture f;
        c.gestures(f.e);
        EXPECT_EQ(f.e.session.selection().inOrder(), c.selected) << c.name;
        EXPECT_EQ(f.e.session.currentCharacter(), c.current) << c.name;
        // The view shows the character's code, which is 32 more than its index: character 40
        // appears as "72".
        EXPECT_EQ(f.view.code, std::to_string(c.current + 32)) << c.name;
    }
}

// The selection is no step of the history and changes nothing in the font.
TEST(Selection, IsNoEditAndSurvivesSetStepsAndOpen)
{
    // Two sets, so that the step to the next set really changes the current one.
    Numbered f(2);
    press(f.e, Press::pick, 33);
    press(f.e, Press::extend, 58);
    EXPECT_FALSE(f.view.canUndo);
    EXPECT_FALSE(f.e.document.modified);
    f.e.session.nextSet();
    EXPECT_EQ(f.e.session.selection().inOrder(), range(33, 58));
    f.e.session.previousSet();
    f.e.session.addSet();
    EXPECT_EQ(f.e.session.selection().inOrder(), range(33, 58));
    f.files.files["/app/b.gly"] = encodeFontFile(Font{});
    // The added set has modified the font, so a "no" is queued for the question that opening
    // another font may raise.
    f.dialogs.answers = {Answer::no};
    f.dialogs.choices.push_back(chosen("/app", {"b.gly"}));
    f.e.commands.openFont();
    // Without this check an open that did not happen would leave the selection as it was and pass
    // the lines below.
    ASSERT_EQ(f.e.document.filePath, "/app/b.gly");
    EXPECT_EQ(f.e.session.selection().inOrder(), range(33, 58));
    EXPECT_EQ(f.e.session.currentCharacter(), 33);
    // One character selected: the next font opens at "!" as it always has.
    f.e.session.selectCurrentOnly();
    f.e.commands.newFont();
    EXPECT_EQ(f.e.session.currentCharacter(), 1);
    EXPECT_EQ(f.e.session.selection().inOrder(), std::vector<int>{1});
}

TEST(Selection, SelectedCellsAreTintedInEveryPaletteAndTheMarkerStays)
{
    for (const PaletteChoice palette : {PaletteChoice::blackOnWhite, PaletteChoice::whiteOnBlack, PaletteChoice::blueOnBlack,
                                        PaletteChoice::redOnBlack, PaletteChoice::cyanOnBlue}) {
        const Colours colours = coloursOf(palette);
        // A tint equal to the paper would hide the selection, and one equal to the ink would hide
        // the glyphs.
        const std::uint32_t tint = selectedPaper(colours);
        EXPECT_NE(tint, paletteColour(colours.paper));
        EXPECT_NE(tint, paletteColour(colours.ink));
        Fixture f;
        f.e.session.choosePalette(palette);
        press(f.e, Press::pick, 3);
        // The reference is taken once and read again after the next press, so it relies on the
        // renderer drawing into the same canvas.
        const Canvas& strip = f.e.renderer.strip();
        // Alone, the current character shows its marker only.
        EXPECT_EQ(strip.pixel(3 * 24 + 12, 12), paletteColour(colours.paper));
        press(f.e, Press::extend, 5);
        for (const int c : {3, 4, 5})
            EXPECT_EQ(strip.pixel(c * 24 + 12, 12), tint) << c;
        EXPECT_EQ(strip.pixel(6 * 24 + 12, 12), paletteColour(colours.paper));
        // Taken at the left edge of cell 3, where the marker is, and not in the middle, which now
        // shows the tint.
        EXPECT_EQ(strip.pixel(3 * 24, 5), paletteColour(markerColour(colours)));
    }
}

// The current character's glyph is the one on the grid, which the tool changes unstored;
// the others are changed in the font. One step takes it all back.
TEST(Selection, AToolActsOnEverySelectedGlyphAsOneStep)
{
    Numbered f;
    press(f.e, Press::pick, 10);
    setOnGrid(f.e, 7, 7);  // an unstored edit of the current character
    press(f.e, Press::extend, 12);
    press(f.e, Press::toggle, 40);
    // Kept with its unstored pixel: it is both the starting point for the expected result and what
    // undo has to bring back.
    const Glyph grid = f.e.session.editedGlyph();
    // Four glyphs change, yet the strip may be shown only once more, not once for each glyph.
    const int stripShows = f.view.stripShows;
    f.e.session.flipTopBottom();
    EXPECT_EQ(f.view.stripShows, stripShows + 1);
    Glyph expected = grid;
    flipTopBottom(expected);
    EXPECT_EQ(f.e.session.editedGlyph(), expected);
    EXPECT_EQ(f.stored(10), numbered(10));  // still unstored
    for (const int c : {11, 12, 40}) {
        Glyph flipped = numbered(c);
        flipTopBottom(flipped);
        EXPECT_EQ(f.stored(c), flipped) << c;
    }
    // Character 13 lies just past the range, so a tool that ran one too far would be caught here.
    EXPECT_EQ(f.stored(13), numbered(13));
    f.e.session.undo();
    EXPECT_EQ(f.e.session.editedGlyph(), grid);
    for (const int c : {11, 12, 40})
        EXPECT_EQ(f.stored(c), numbered(c)) << c;
    f.e.session.redo();
    EXPECT_EQ(f.e.session.editedGlyph(), expected);
}

TEST(Selection, AToolOverAWholeSetOfSixtyFourIsUndoneInOneStep)
{
    Numbered f(64);
    f.e.session.nextSet();
    f.e.session.selectAll();
    const std::size_t steps = f.e.session.history().stepCount();
    f.e.session.invert();
    EXPECT_EQ(f.e.session.history().stepCount(), steps + 1);
    // The last character of the set, so a loop that stopped early would leave it as it was.
    Glyph inverted = numbered(95, 1);
    invert(inverted);
    EXPECT_EQ(f.stored(95, 1), inverted);
    // Selecting all reaches only the current set; the same character in set 0 stays.
    EXPECT_EQ(f.stored(95, 0), numbered(95, 0));
    EXPECT_TRUE(f.e.document.modified);
    f.e.session.undo();
    for (int c = 0; c < charactersPerSet; ++c)
        ASSERT_EQ(f.stored(c, 1), numbered(c, 1)) << c;
    // Undoing the only edit returns to the unmodified state, not merely to the same pixels.
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_EQ(f.e.session.selection().count(), 96);
}

TEST(Selection, CopyCutAndClearTakeEverySelectedGlyphInOrder)
{
    Numbered f;
    press(f.e, Press::pick, 20);
    setOnGrid(f.e, 7, 7);
    const Glyph grid = f.e.session.editedGlyph();
    press(f.e, Press::toggle, 30);
    // The presses come in the order 20, 30, 5, but the copy has to come out as 5, 20, 30.
    press(f.e, Press::toggle, 5);
    f.e.session.copy();
    // The middle entry is the grid's glyph with its unstored pixel, not the stored one of
    // character 20.
    EXPECT_EQ(f.onClipboard(), (std::vector<Glyph>{numbered(5), grid, numbered(30)}));
    EXPECT_EQ(f.clipboard.plainText, glyphsAsText(f.onClipboard()));
    EXPECT_TRUE(f.view.canPaste);

    const std::size_t steps = f.e.session.history().stepCount();
    f.e.session.cut();
    EXPECT_EQ(f.e.session.history().stepCount(), steps + 1);
    EXPECT_EQ(f.onClipboard(), (std::vector<Glyph>{numbered(5), grid, numbered(30)}));
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.stored(5), Glyph{});
    EXPECT_EQ(f.stored(30), Glyph{});
    f.e.session.undo();
    EXPECT_EQ(f.stored(5), numbered(5));
    EXPECT_EQ(f.e.session.editedGlyph(), grid);

    f.e.session.clearGlyph();  // Del
    EXPECT_EQ(f.stored(5), Glyph{});
    EXPECT_EQ(f.stored(30), Glyph{});
    EXPECT_EQ(f.e.session.editedGlyph(), Glyph{});
    EXPECT_EQ(f.stored(6), numbered(6));
}

TEST(Selection, PasteWritesFromTheCurrentCharacterOrIntoASelectionOfTheSameSize)
{
    struct Case {
        const char* name;
        std::vector<int> copied;
        std::function<void(Editor&)> place;
        std::vector<int> written;  // where the copied glyphs land, in order
        std::string message;
    };
    // The copied glyphs go into the selected characters, lowest first, only when the counts match:
    // three glyphs with 70, 2 and 90 selected land on 2, 70 and 90, although 70 is current.
    // Otherwise they run on from the current character. At 90 there is room for 90 to 95, so 6 of
    // 26 are written and the message names the other 20.
    const Case cases[] = {
        {"from the current character on", range(33, 35), [](Editor& e) { press(e, Press::pick, 60); }, range(60, 62), ""},
        {"into a selection of the same size", range(33, 35),
         [](Editor& e) { press(e, Press::pick, 70); press(e, Press::toggle, 2); press(e, Press::toggle, 90); }, {2, 70, 90}, ""},
        {"a selection of another size: from the current one", range(33, 35),
         [](Editor& e) { press(e, Press::pick, 70); press(e, Press::toggle, 2); }, range(70, 72), ""},
        {"past 127: what fits", range(0, 25), [](Editor& e) { press(e, Press::pick, 90); }, range(90, 95),
         "Вставлено символов: 6 из 26. Не поместились в набор, который кончается символом 127: 20 символов."},
        {"one left out", range(0, 1), [](Editor& e) { press(e, Press::pick, 95); }, {95},
         "Вставлено символов: 1 из 2. Не поместились в набор, который кончается символом 127: 1 символ."},
    };
    for (const Case& c : cases) {
        Numbered f(2);
        // Only the first and last entries are pressed, so the copied characters of a case must be
        // consecutive.
        press(f.e, Press::pick, c.copied.front());
        press(f.e, Press::extend, c.copied.back());
        f.e.session.copy();
        f.e.session.nextSet();  // pasted into the next set, so every glyph tells where it came from
        c.place(f.e);
        const int current = f.e.session.currentCharacter();
        const std::size_t steps = f.e.session.history().stepCount();
        f.e.session.paste();
        EXPECT_EQ(f.e.session.history().stepCount(), steps + 1) << c.name;
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            const int to = c.written[i];
            // The current character's new glyph is on the grid; the others are read from the font.
            const Glyph& shown = to == current ? f.e.session.editedGlyph() : f.stored(to, 1);
            EXPECT_EQ(shown, numbered(c.copied[i], 0)) << c.name << ": " << to;
        }
        // The current character's glyph goes onto the grid, unstored, as one glyph always has.
        if (std::find(c.written.begin(), c.written.end(), current) != c.written.end()) {
            EXPECT_EQ(f.stored(current, 1), numbered(current, 1)) << c.name;
        }
        // No case writes to character 0, so a paste that started at the beginning of the set would
        // show here.
        EXPECT_EQ(f.stored(0, 1), numbered(0, 1)) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(f.dialogs.boxes.empty()) << c.name;
        } else {
            ASSERT_EQ(f.dialogs.boxes.size(), 1u) << c.name;
            EXPECT_EQ(f.dialogs.boxes[0].text, c.message);
        }
        f.e.session.undo();
        for (int ch = 0; ch < charactersPerSet; ++ch)
            ASSERT_EQ(f.stored(ch, 1), numbered(ch, 1)) << c.name;
    }
}

TEST(Selection, CopyToASetAndCodeAsksAndCopiesInOrder)
{
    Numbered f(3);
    press(f.e, Press::pick, 33);  // "A".."Z"
    press(f.e, Press::extend, 58);
    // Used up in order, one for each call: a cancel, then set 2 from code 97, then set 0 from code
    // 120.
    f.dialogs.numberAnswers = {std::nullopt, std::vector<int>{2, 97}, std::vector<int>{0, 120}};
    f.e.session.copySelectionTo();  // cancelled
    EXPECT_FALSE(f.e.document.modified);
    ASSERT_EQ(f.dialogs.numberQuestions.size(), 1u);
    const auto& fields = f.dialogs.numberQuestions[0].fields;
    ASSERT_EQ(fields.size(), 2u);
    // Sets count from 0, so three sets give 2 as the highest answer.
    EXPECT_EQ(fields[0].maximum, 2);
    EXPECT_EQ(fields[0].value, 0);
    EXPECT_EQ(fields[1].minimum, 32);
    EXPECT_EQ(fields[1].maximum, 127);
    // Character 33 has code 65; it is both the current character and the first one selected.
    EXPECT_EQ(fields[1].value, 65);

    // Code 97 is character 65, so 33..58 land on 65..90. Characters 64 and 91 on either side must
    // keep their glyphs.
    f.e.session.copySelectionTo();  // upper case to lower case of set 2
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(f.stored(65 + i, 2), numbered(33 + i, 0)) << i;
    EXPECT_EQ(f.stored(64, 2), numbered(64, 2));
    EXPECT_EQ(f.stored(91, 2), numbered(91, 2));
    EXPECT_TRUE(f.dialogs.boxes.empty());
    // Copying into another set does not switch to it.
    EXPECT_EQ(f.e.session.currentSet(), 0);

    // Code 120 is character 88, which leaves room for 88 to 95 and drops 18 of the 26.
    f.e.session.copySelectionTo();  // to 120 of this set: 8 fit
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.stored(88 + i, 0), numbered(33 + i, 0)) << i;
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text,
              "Вставлено символов: 8 из 26. Не поместились в набор, который кончается символом 127: 18 символов.");
    // Two undos for two copies: the cancelled call left no step behind, so the font ends
    // unmodified.
    f.e.session.undo();
    f.e.session.undo();
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(f.stored(65 + i, 2), numbered(65 + i, 2)) << i;
    EXPECT_FALSE(f.e.document.modified);
}

TEST(Selection, TextOfAnotherProgramCanBePasted)
{
    Fixture f;
    EXPECT_FALSE(f.view.canPaste);
    f.clipboard.putText("#.......\n........\n........\n........\n........\n........\n........\n.......#\n");
    // The text was put on the clipboard behind the session's back, so it has to look again before
    // the view can offer pasting.
    f.e.session.showClipboardState();
    EXPECT_TRUE(f.view.canPaste);
    f.e.session.paste();
    Glyph expected{};
    expected[0][0] = 1;
    expected[7][7] = 1;
    EXPECT_EQ(f.e.session.editedGlyph(), expected);
    f.clipboard.putText("не глифы");
    f.e.session.showClipboardState();
    EXPECT_FALSE(f.view.canPaste);
    // Called although the view offers no paste: the command itself has to leave the grid alone
    // when the text holds no glyphs.
    f.e.session.paste();
    EXPECT_EQ(f.e.session.editedGlyph(), expected);
}

TEST(Selection, ShiftAsksAndMovesEverySelectedGlyph)
{
    Numbered f;
    press(f.e, Press::pick, 10);
    press(f.e, Press::extend, 11);
    // The first call is cancelled and must leave no step; the second gets the two distances in the
    // order in which shift() takes them.
    f.dialogs.numberAnswers = {std::nullopt, std::vector<int>{1, -1}};
    f.e.session.shiftGlyphs();
    EXPECT_FALSE(f.view.canUndo);
    ASSERT_EQ(f.dialogs.numberQuestions.size(), 1u);
    for (const NumberField& field : f.dialogs.numberQuestions[0].fields) {
        EXPECT_EQ(field.minimum, -7);
        EXPECT_EQ(field.maximum, 7);
        EXPECT_EQ(field.value, 0);
    }
    f.e.session.shiftGlyphs();
    Glyph moved = numbered(11);
    shift(moved, 1, -1);
    EXPECT_EQ(f.stored(11), moved);
    moved = numbered(10);
    shift(moved, 1, -1);
    // Character 10 is current, so its result is looked for on the grid, while 11 is read from the
    // font.
    EXPECT_EQ(f.e.session.editedGlyph(), moved);
    EXPECT_EQ(f.e.session.history().stepCount(), 1u);
}
