/*
 * Checks adding, deleting and stepping between the sets of a font, and what each does to the
 * current set, the stored glyphs, the unstored glyph on the grid and the modified flag. The tests
 * first write marked sets straight into the font, then run commands of the session and follow the
 * marks to see which sets moved, stayed or were blanked. Because that setup bypasses the session,
 * the chosen set has to be shown afterwards, before a command runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fakes.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Sets 0..last, each marked with its own number (+10) in one pixel.
void makeSets(Editor& e, int last, int current)
{
    // resize takes a count while last is an index, so last = 3 makes four sets, marked 10 to 13.
    e.document.font.resize(last + 1);
    for (int s = 0; s <= last; ++s)
        e.document.font.glyph(s, 5)[2][3] = static_cast<std::uint8_t>(s + 10);
    showStored(e, current, e.session.currentCharacter());
}

// An empty set gives 0, which cannot be confused with a mark, since those start at 10.
int mark(const Editor& e, int set) { return e.document.font.glyph(set, 5)[2][3]; }

}  // namespace

TEST(Sets, AddRefusesA65thSetSilently)
{
    Fixture f;
    // Sets 0 to 63 make 64. The current one is in the middle, so a wrong jump to the last set
    // would be noticed too.
    makeSets(f.e, 63, 10);
    f.e.session.addSet();
    EXPECT_EQ(f.e.document.font.lastSet(), 63);
    EXPECT_EQ(f.e.session.currentSet(), 10);
    EXPECT_TRUE(f.dialogs.boxes.empty());
}

TEST(Sets, AddAppendsAnEmptySetAfterTheLastAndMakesItCurrent)
{
    Fixture f;
    makeSets(f.e, 3, 0);
    // Set 4 can be written although the last set is 3, so old pixels may lie beyond the end;
    // adding has to blank the set and not merely raise the count.
    f.e.document.font.glyph(4, 7)[1][1] = 1;  // left over from an earlier set
    f.e.session.addSet();
    EXPECT_EQ(f.e.document.font.lastSet(), 4);
    EXPECT_EQ(f.e.session.currentSet(), 4);
    for (const Glyph& g : f.e.document.font.set(4))
        EXPECT_EQ(g, Glyph{});
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(mark(f.e, s), s + 10);
    EXPECT_EQ(f.view.setNumber, "4");
}

TEST(Sets, DeletingTheOnlySetIsRefusedWithAMessage)
{
    Fixture f;
    f.e.document.font.glyph(0, 5)[2][3] = 1;
    f.e.session.deleteSet();
    // One box with only an OK button: the refusal comes in place of the question, so no answer is
    // queued.
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    const ShownBox& box = f.dialogs.boxes[0];
    EXPECT_EQ(box.text, "В шрифте должен быть хотя бы один набор. Удалить его нельзя");
    EXPECT_EQ(box.title, "Удаление");
    EXPECT_EQ(box.buttons, Buttons::ok);
    EXPECT_EQ(box.icon, Icon::none);
    EXPECT_EQ(f.e.document.font.lastSet(), 0);
    EXPECT_EQ(f.e.document.font.glyph(0, 5)[2][3], 1);
}

TEST(Sets, DeleteAnsweredYesClosesTheGap)
{
    struct Case {
        int current;
        int newCurrent;
        std::vector<int> marks;  // sets 0..2 afterwards
    };
    // Deleting set 1 of 10, 11, 12, 13 leaves 10, 12, 13, and number 1 now stands for what was set
    // 2. Deleting set 3 leaves no set with that number, so the current one becomes 2.
    const Case cases[] = {
        {1, 1, {10, 12, 13}},  // the middle: later sets move down, the number stays
        {3, 2, {10, 11, 12}},  // the last: nothing copied, the current set steps back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Fixture f;
        makeSets(f.e, 3, c.current);
        f.dialogs.answers = {Answer::yes};
        f.e.session.deleteSet();
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        EXPECT_EQ(f.dialogs.boxes[0].text, "Удалить выбранный набор шрифта?");
        EXPECT_EQ(f.dialogs.boxes[0].title, "Удаление");
        EXPECT_EQ(f.dialogs.boxes[0].buttons, Buttons::yesNo);
        EXPECT_EQ(f.dialogs.boxes[0].icon, Icon::none);
        EXPECT_EQ(f.e.document.font.lastSet(), 2);
        EXPECT_EQ(f.e.session.currentSet(), c.newCurrent);
        for (int s = 0; s <= 2; ++s)
            EXPECT_EQ(mark(f.e, s), c.marks[s]);
        EXPECT_EQ(f.e.session.editedGlyph(), f.e.document.font.glyph(c.newCurrent, f.e.session.currentCharacter()));
    }
}

TEST(Sets, DeleteAnsweredNoChangesNothingAndKeepsTheEdit)
{
    Fixture f;
    makeSets(f.e, 3, 1);
    // Painted on the grid only, so that a command which reloaded the stored glyph after a "no"
    // would lose it.
    setOnGrid(f.e, 0, 0);  // not stored
    f.dialogs.answers = {Answer::no};
    f.e.session.deleteSet();
    EXPECT_EQ(f.e.document.font.lastSet(), 3);
    EXPECT_EQ(f.e.session.currentSet(), 1);
    for (int s = 0; s <= 3; ++s)
        EXPECT_EQ(mark(f.e, s), s + 10);
    EXPECT_EQ(f.e.session.editedGlyph()[0][0], 1);
}

TEST(Sets, DeleteThenAddGivesAnEmptySetNotTheDeletedOne)
{
    Fixture f;
    // The last set is the telling one to delete: no later set is copied over it, so its old glyphs
    // could come back with the next add.
    makeSets(f.e, 3, 3);
    f.dialogs.answers = {Answer::yes};
    f.e.session.deleteSet();
    f.e.session.addSet();
    EXPECT_EQ(f.e.document.font.lastSet(), 3);
    EXPECT_EQ(mark(f.e, 3), 0);
}

TEST(Sets, StepsStopAtTheEndsWithoutWrapping)
{
    Fixture f;
    makeSets(f.e, 2, 2);
    f.e.session.nextSet();
    EXPECT_EQ(f.e.session.currentSet(), 2);
    f.e.session.previousSet();
    f.e.session.previousSet();
    EXPECT_EQ(f.e.session.currentSet(), 0);
    f.e.session.previousSet();
    EXPECT_EQ(f.e.session.currentSet(), 0);
    // A step forwards has to work at once; the extra step at the lower end must not have been
    // counted.
    f.e.session.nextSet();
    EXPECT_EQ(f.e.session.currentSet(), 1);
    EXPECT_EQ(f.view.setNumber, "1");
}

// Every command that shows another set treats the glyph on the grid as a move between
// characters does: stored first with automatic storing, dropped without it (undo brings it
// back), and kept on the grid, standing for the same character of the new set, with the
// keep box.
TEST(Sets, EveryCommandThatShowsAnotherSetStoresOrDropsTheGlyphAsAMoveDoes)
{
    // The last command replaces no sets at the position just past the end, so the given set is
    // inserted there.
    const std::pair<const char*, std::function<void(Fixture&)>> commands[] = {
        {"next", [](Fixture& f) { f.e.session.nextSet(); }},
        {"previous", [](Fixture& f) { f.e.session.previousSet(); }},
        {"add", [](Fixture& f) { f.e.session.addSet(); }},
        {"delete", [](Fixture& f) { f.dialogs.answers = {Answer::yes}; f.e.session.deleteSet(); }},
        {"add from a file", [](Fixture& f) { f.e.session.replaceSets(f.e.document.font.setCount(), 0, {GlyphSet{}}); }},
    };
    // Each command runs with all four settings of the two boxes, because storing and keeping
    // affect each other.
    for (const auto& [name, run] : commands) {
        for (const bool autoStore : {true, false}) {
            for (const bool keepGlyph : {false, true}) {
                SCOPED_TRACE(std::string(name) + (autoStore ? " storing" : "") + (keepGlyph ? " keeping" : ""));
                Fixture f;
                // Starting at set 1 of 0 to 2 gives both the next and the previous command
                // somewhere to go.
                makeSets(f.e, 2, 1);
                // Character 5 carries the marks, so the glyphs of the original sets differ and the
                // grid shows which one was loaded.
                showStored(f.e, f.e.session.currentSet(), 5);
                f.e.session.markSaved();
                f.view.autoStore = autoStore;
                f.view.keepGlyph = keepGlyph;
                Glyph painted = f.e.session.editedGlyph();
                painted[6][6] = 1;
                // A grid pixel is 32 units wide here, so 6 * 32 falls on pixel [6][6], the one set
                // in the expected glyph.
                f.e.session.pressOnGrid(1, 6 * 32, 6 * 32);
                f.e.session.releaseOnGrid();
                // Read after painting but before the command, so it is the glyph without the
                // painted pixel.
                const Glyph before = f.e.document.font.glyph(1, 5);
                run(f);
                EXPECT_EQ(f.e.session.currentCharacter(), 5);
                const Glyph shown = f.e.document.font.glyph(f.e.session.currentSet(), 5);
                // With the keep box, storing decides what is carried over: the painted glyph if it
                // was stored, else the old stored glyph of set 1, since the painting is dropped
                // first. Without the box, the new set's own glyph is shown.
                EXPECT_EQ(f.e.session.editedGlyph(), keepGlyph ? (autoStore ? painted : before) : shown);
                // After a delete, number 1 holds what was set 2, so comparing it with the old
                // glyph would mean nothing.
                if (std::string(name) != "delete") {
                    EXPECT_EQ(f.e.document.font.glyph(1, 5), autoStore ? painted : before);
                }
                // One undo has to restore the set, the stored glyph and the painted grid together,
                // even where the painting was dropped.
                f.e.session.undo();
                EXPECT_EQ(f.e.session.currentSet(), 1);
                EXPECT_EQ(f.e.document.font.glyph(1, 5), before);
                EXPECT_EQ(f.e.session.editedGlyph(), painted);
            }
        }
    }
}

// Adding and deleting a set change the font and mark it modified; stepping between sets
// marks nothing. None moves the character.
TEST(Sets, AddingAndDeletingMarkTheFontModifiedAndSteppingDoesNot)
{
    const std::pair<const char*, std::function<void(Fixture&)>> commands[] = {
        {"add", [](Fixture& f) { f.e.session.addSet(); }},
        {"delete", [](Fixture& f) { f.dialogs.answers = {Answer::yes}; f.e.session.deleteSet(); }},
        {"previous", [](Fixture& f) { f.e.session.previousSet(); }},
        {"next", [](Fixture& f) { f.e.session.nextSet(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        Fixture f;
        makeSets(f.e, 3, 1);
        showStored(f.e, f.e.session.currentSet(), 40);
        // Clears the flag after the setup, so that what is read below comes from the command
        // alone.
        f.e.session.markSaved();
        run(f);
        EXPECT_EQ(f.e.document.modified, std::string(name) == "add" || std::string(name) == "delete");
        EXPECT_EQ(f.e.session.currentCharacter(), 40);
    }
}
