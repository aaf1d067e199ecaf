#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/glyfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// What undo and redo must bring back: the font's bytes, the glyph on the grid, the place and
// the modified mark.
struct State {
    std::vector<std::uint8_t> font;
    Glyph edited;
    int set;
    int character;
    bool modified;
    friend bool operator==(const State&, const State&) = default;
};

void PrintTo(const State& s, std::ostream* os)
{
    *os << "set " << s.set << ", character " << s.character << ", modified " << s.modified << ", "
        << (s.font.size() - 1) / 6144 << " sets";
}

State stateOf(const Editor& e)
{
    return {encodeFontFile(e.document.font), e.session.editedGlyph(), e.session.currentSet(), e.session.currentCharacter(),
            e.document.modified};
}

// The window shows the state: the labels, the strip of the current set and the edited glyph.
void expectShown(Fixture& f)
{
    Renderer fresh;
    fresh.drawStrip(f.e.document.font.set(f.e.session.currentSet()), f.e.session.colours(), f.e.session.currentCharacter());
    fresh.drawGrid(f.e.session.editedGlyph(), f.e.session.colours());
    EXPECT_EQ(f.view.setNumber, std::to_string(f.e.session.currentSet()));
    EXPECT_EQ(f.view.code, std::to_string(f.e.session.currentCharacter() + 32));
    EXPECT_TRUE(std::equal(fresh.strip().data(), fresh.strip().data() + 768 * 72, f.e.renderer.strip().data()));
    EXPECT_TRUE(std::equal(fresh.grid().data(), fresh.grid().data() + 256 * 256, f.e.renderer.grid().data()));
}

GlyphSet numberedSet(int number)
{
    GlyphSet glyphs{};
    for (int c = 0; c < charactersPerSet; ++c) {
        glyphs[c][c % 8][number % 8] = 1;
        glyphs[c][7][c / 8 % 8] = static_cast<std::uint8_t>(number + 1);
    }
    return glyphs;
}

// A font of that many sets, set s numberedSet(s).
void numberSets(Font& font, int sets)
{
    font.resize(sets);
    for (int s = 0; s < sets; ++s)
        font.set(s) = numberedSet(s);
}

// Four sets, each glyph its own but character 0 of set 1, which is empty; set 1, character 5,
// with an unstored edit on the grid and something else on the clipboard. A clean document
// with an empty history.
void prepare(Fixture& f)
{
    numberSets(f.e.document.font, 4);
    f.e.document.font.glyph(1, 0) = Glyph{};
    Glyph clip{};
    clip[4][4] = 1;
    putOnClipboard(f.e, clip);
    f.e.session.goTo({1, 5}, asymmetric());
}

struct Action {
    const char* name;
    std::function<void(Fixture&)> run;
};

const Action actions[] = {
    {"stroke",
     [](Fixture& f) {
         f.e.session.pressOnGrid(1, 16, 16);
         f.e.session.moveOnGrid(240, 240);
         f.e.session.moveOnGrid(240, 16);
         f.e.session.releaseOnGrid();
     }},
    {"invert", [](Fixture& f) { f.e.session.invert(); }},
    {"flip left right", [](Fixture& f) { f.e.session.flipLeftRight(); }},
    {"flip top bottom", [](Fixture& f) { f.e.session.flipTopBottom(); }},
    {"rotate left", [](Fixture& f) { f.e.session.rotateLeft(); }},
    {"rotate right", [](Fixture& f) { f.e.session.rotateRight(); }},
    {"scroll up", [](Fixture& f) { f.e.session.scrollUp(); }},
    {"scroll down", [](Fixture& f) { f.e.session.scrollDown(); }},
    {"scroll left", [](Fixture& f) { f.e.session.scrollLeft(); }},
    {"scroll right", [](Fixture& f) { f.e.session.scrollRight(); }},
    {"cut", [](Fixture& f) { f.e.session.cut(); }},
    {"paste", [](Fixture& f) { f.e.session.paste(); }},
    {"delete", [](Fixture& f) { f.e.session.clearGlyph(); }},
    {"store button", [](Fixture& f) { f.e.session.storeGlyph(); }},
    {"store button without automatic storing",
     [](Fixture& f) {
         f.view.autoStore = false;
         f.e.session.storeGlyph();
     }},
    {"store on the move to the next character", [](Fixture& f) { f.e.session.nextCharacter(); }},
    {"store on the move to the previous character", [](Fixture& f) { f.e.session.previousCharacter(); }},
    {"store on a pick", [](Fixture& f) { f.e.session.pickCharacterAt(24 * 10 + 5, 24 * 2 + 5); }},
    {"store and carry the glyph",
     [](Fixture& f) {
         f.view.keepGlyph = true;
         f.e.session.nextCharacter();
     }},
    {"drop on the move to the next character",
     [](Fixture& f) {
         f.view.autoStore = false;
         f.e.session.nextCharacter();
     }},
    {"drop on a pick, keeping the glyph",
     [](Fixture& f) {
         f.view.autoStore = false;
         f.view.keepGlyph = true;
         f.e.session.pickCharacterAt(5, 5);
     }},
    {"revert", [](Fixture& f) { f.e.session.revertGlyph(); }},
    {"next set", [](Fixture& f) { f.e.session.nextSet(); }},
    {"previous set", [](Fixture& f) { f.e.session.previousSet(); }},
    {"add set", [](Fixture& f) { f.e.session.addSet(); }},
    {"delete set",
     [](Fixture& f) {
         f.dialogs.answers = {Answer::yes};
         f.e.session.deleteSet();
     }},
    {"sets appended", [](Fixture& f) { f.e.session.replaceSets(4, 0, {numberedSet(20), numberedSet(21)}); }},
    {"sets inserted", [](Fixture& f) { f.e.session.replaceSets(1, 0, {numberedSet(22)}); }},
    {"sets replaced", [](Fixture& f) { f.e.session.replaceSets(1, 2, {numberedSet(23)}); }},
};

}  // namespace

TEST(Undo, EachActionIsTakenBackDoneAgainAndTakenBackAgain)
{
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        Fixture f;
        prepare(f);
        const State before = stateOf(f.e);
        a.run(f);
        const State after = stateOf(f.e);
        ASSERT_NE(after, before);
        ASSERT_EQ(f.e.session.history().stepCount(), 1u);
        EXPECT_TRUE(f.view.canUndo);
        EXPECT_FALSE(f.view.canRedo);

        f.e.session.undo();
        EXPECT_EQ(stateOf(f.e), before);
        expectShown(f);
        EXPECT_FALSE(f.view.canUndo);
        EXPECT_TRUE(f.view.canRedo);

        f.e.session.redo();
        EXPECT_EQ(stateOf(f.e), after);
        expectShown(f);
        EXPECT_TRUE(f.view.canUndo);
        EXPECT_FALSE(f.view.canRedo);

        f.e.session.undo();
        EXPECT_EQ(stateOf(f.e), before);
        f.e.session.undo();  // nothing more to take back
        EXPECT_EQ(stateOf(f.e), before);
    }
}

// All the actions one after another, with moves that change nothing between them: undo
// walks back through the state before each step, redo forward through the state after each,
// and a new action drops the redo steps.
TEST(Undo, ASeriesOfStepsWalksBackAndForth)
{
    Fixture f;
    prepare(f);
    struct Step {
        State before, after;
    };
    std::vector<Step> steps;
    auto run = [&](const std::function<void()>& operation) {
        const State before = stateOf(f.e);
        const std::size_t count = f.e.session.history().stepCount();
        operation();
        if (f.e.session.history().stepCount() > count)
            steps.push_back({before, stateOf(f.e)});
        ASSERT_EQ(f.e.session.history().stepCount(), steps.size());
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        run([&] { a.run(f); });
        f.view.autoStore = true;
        f.view.keepGlyph = false;
        run([&] { f.e.session.storeGlyph(); });  // nothing left unstored, so the moves are no steps
        run([&] {
            f.e.session.nextCharacter();
            f.e.session.nextSet();
        });
    }
    ASSERT_GT(steps.size(), std::size(actions));
    for (std::size_t i = steps.size(); i-- > 0;) {
        f.e.session.undo();
        ASSERT_EQ(stateOf(f.e), steps[i].before) << i;
    }
    EXPECT_FALSE(f.view.canUndo);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        f.e.session.redo();
        ASSERT_EQ(stateOf(f.e), steps[i].after) << i;
    }
    EXPECT_FALSE(f.view.canRedo);

    f.e.session.undo();
    f.e.session.undo();
    f.e.session.invert();
    EXPECT_FALSE(f.view.canRedo);
    f.e.session.redo();
    f.e.session.undo();
    f.e.session.undo();
    EXPECT_EQ(stateOf(f.e), steps[steps.size() - 3].before);
}

TEST(Undo, WhatChangesNothingIsNoStep)
{
    const Action unchanged[] = {
        {"store button", [](Fixture& f) { f.e.session.storeGlyph(); }},
        {"moves", [](Fixture& f) {
             f.e.session.nextCharacter();
             f.e.session.previousCharacter();
             f.e.session.pickCharacterAt(100, 30);
             f.e.session.nextSet();
             f.e.session.previousSet();
             f.view.autoStore = false;
             f.view.keepGlyph = true;
             f.e.session.nextCharacter();  // carries the stored glyph, no edit
         }},
        {"revert", [](Fixture& f) { f.e.session.revertGlyph(); }},
        {"palette change", [](Fixture& f) { f.e.session.choosePalette(PaletteChoice::redOnBlack); }},
        {"copy", [](Fixture& f) { f.e.session.copy(); }},
        {"delete of an empty glyph",
         [](Fixture& f) {
             showStored(f.e, f.e.session.currentSet(), 0);
             f.e.session.clearGlyph();
             f.e.session.scrollUp();
         }},
        {"paste of the same glyph",
         [](Fixture& f) {
             putOnClipboard(f.e, f.e.session.editedGlyph());
             f.e.session.paste();
         }},
        {"strokes that paint nothing",
         [](Fixture& f) {
             f.e.session.pressOnGrid(4, 100, 100);  // the middle button
             f.e.session.moveOnGrid(10, 200);
             f.e.session.releaseOnGrid();
             f.e.session.pressOnGrid(1, -50, 300);  // outside the grid
             f.e.session.moveOnGrid(300, 300);
             f.e.session.releaseOnGrid();
         }},
        {"delete set answered no", [](Fixture& f) { f.e.session.deleteSet(); }},
        {"a 65th set", [](Fixture& f) {
             f.e.document.font.resize(64);
             f.e.session.addSet();
             EXPECT_FALSE(f.e.session.replaceSets(0, 0, {GlyphSet{}}));
         }},
        {"sets outside the font", [](Fixture& f) {
             EXPECT_FALSE(f.e.session.replaceSets(5, 0, {GlyphSet{}}));
             EXPECT_FALSE(f.e.session.replaceSets(-1, 0, {GlyphSet{}}));
             EXPECT_FALSE(f.e.session.replaceSets(2, 3, {}));
             EXPECT_FALSE(f.e.session.replaceSets(0, 4, {}));  // no set left
             EXPECT_TRUE(f.e.session.replaceSets(2, 0, {}));   // nothing to replace
         }},
    };
    for (const Action& a : unchanged) {
        SCOPED_TRACE(a.name);
        Fixture f;
        prepare(f);
        f.e.session.revertGlyph();
        f.e.session.clearHistory();
        const std::vector<std::uint8_t> font = encodeFontFile(f.e.document.font);
        a.run(f);
        EXPECT_EQ(f.e.session.history().stepCount(), 0u);
        EXPECT_FALSE(f.e.session.history().canUndo());
        if (std::string(a.name) != "a 65th set") {
            EXPECT_EQ(encodeFontFile(f.e.document.font), font);
        }
    }
}

// Unsaved work is what differs from the font as saved, the glyph on the grid included, so
// walking the history back to the saved state leaves nothing to save, and the save question
// follows.
TEST(Undo, TheSavedStateIsUnmodified)
{
    Fixture f;
    f.e.document.filePath = "/fonts/a.gly";
    auto edit = [&](int x) {
        f.e.session.pressOnGrid(1, 32 * x + 1, 1);
        f.e.session.releaseOnGrid();
        f.e.session.storeGlyph();
    };
    edit(1);
    ASSERT_TRUE(f.e.commands.save());
    edit(2);
    EXPECT_TRUE(f.e.document.modified);

    f.e.session.undo();  // the store: the painted glyph is back on the grid, unstored
    EXPECT_TRUE(f.e.document.modified);
    EXPECT_TRUE(f.view.shownModified);
    f.e.session.undo();  // the stroke
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_FALSE(f.view.shownModified);
    EXPECT_TRUE(f.e.commands.mayClose());
    EXPECT_TRUE(f.dialogs.boxes.empty());

    f.e.session.undo();  // the store before the save
    EXPECT_TRUE(f.e.document.modified);
    f.dialogs.answers = {Answer::cancel};
    EXPECT_FALSE(f.e.commands.mayClose());
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Сохранить изменения?");

    f.e.session.redo();
    EXPECT_FALSE(f.e.document.modified);
    f.e.session.redo();
    EXPECT_TRUE(f.e.document.modified);
    f.e.session.redo();
    EXPECT_TRUE(f.e.document.modified);
}

// What decides is the font itself, not the way there: a change undone by another change, or
// a history replaced after an undo, is as saved when the font is.
TEST(Undo, AFontEqualToTheSavedOneIsUnmodifiedWhateverTheHistory)
{
    Fixture f;
    f.e.document.filePath = "/fonts/a.gly";
    setOnGrid(f.e, 1, 1);
    f.e.session.storeGlyph();
    ASSERT_TRUE(f.e.commands.save());

    f.e.session.invert();
    EXPECT_TRUE(f.e.document.modified);
    f.e.session.invert();  // the glyph on the grid is the stored one again
    EXPECT_FALSE(f.e.document.modified);

    f.e.session.undo();
    f.e.session.undo();
    f.e.session.undo();  // the store before the save
    EXPECT_TRUE(f.e.document.modified);
    setOnGrid(f.e, 1, 1);
    f.e.session.storeGlyph();  // the same glyph stored again, in a new history
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_FALSE(f.e.session.history().canRedo());

    setOnGrid(f.e, 2, 2);
    f.e.session.storeGlyph();
    EXPECT_TRUE(f.e.document.modified);
    setOnGrid(f.e, 2, 2, 0);
    f.e.session.storeGlyph();  // stored back as it was saved
    EXPECT_FALSE(f.e.document.modified);
    EXPECT_TRUE(f.e.commands.mayClose());
    EXPECT_TRUE(f.dialogs.boxes.empty());
}

// The font opened is the saved one until the next save, whatever was done in between: an
// edit of a later set, an edit that brings the font back, undo to it, a set added and taken
// back, the bytes after the font in the file; after a save, the saved state is the font written.
TEST(Undo, TheUnsavedMarkAfterAnOpenFollowsTheFontToTheNextSave)
{
    Fixture f;
    std::vector<std::uint8_t> file(fontFileBytes(3));
    file[0] = 2;
    for (std::size_t i = 1; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 / 5 % 2);
    file.insert(file.end(), {9, 9, 9});
    f.files.files["/fonts/c.gly"] = file;
    makeUnsaved(f.e);
    ASSERT_TRUE(f.e.commands.openFile("/fonts/c.gly"));
    const auto expectUnsaved = [&](bool unsaved, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(f.e.session.hasUnsavedWork(), unsaved);
        EXPECT_EQ(f.e.document.modified, unsaved);
        EXPECT_EQ(f.view.shownModified, unsaved);
    };
    expectUnsaved(false, "the open");

    f.e.session.nextSet();
    f.e.session.nextSet();
    f.e.session.invert();
    expectUnsaved(true, "an unstored edit in the last set");
    f.e.session.storeGlyph();
    expectUnsaved(true, "its store");
    f.e.session.invert();
    expectUnsaved(true, "the glyph inverted back, unstored");
    f.e.session.storeGlyph();
    expectUnsaved(false, "stored back as opened");
    f.e.session.undo();
    f.e.session.undo();
    expectUnsaved(true, "two steps back");
    f.e.session.undo();
    f.e.session.undo();
    expectUnsaved(false, "back to the open");
    f.e.session.addSet();
    expectUnsaved(true, "a set added");
    f.e.session.undo();
    expectUnsaved(false, "the set taken back");

    f.e.session.previousSet();
    f.e.session.invert();
    f.e.session.storeGlyph();
    f.dialogs.answers = {Answer::yes};  // the bytes after the font may go
    ASSERT_TRUE(f.e.commands.save());
    expectUnsaved(false, "the save");
    const std::vector<std::uint8_t> written = f.files.files.at("/fonts/c.gly");
    EXPECT_EQ(written, encodeFontFile(f.e.document.font));
    f.e.session.nextSet();
    f.e.session.invert();
    f.e.session.storeGlyph();
    expectUnsaved(true, "an edit after the save");
    f.e.session.undo();
    f.e.session.undo();
    expectUnsaved(false, "undone to the save");
    f.e.session.undo();
    f.e.session.undo();
    expectUnsaved(true, "undone past the save, to the font as opened");
    f.e.session.redo();
    f.e.session.redo();
    expectUnsaved(false, "redone to the save");

    std::vector<std::uint8_t> oneSet(fontFileBytes(1), 1);
    oneSet[0] = 0;
    f.files.files["/fonts/d.gly"] = oneSet;
    f.dialogs.answers = {Answer::no};
    f.dialogs.choices = {chosen("/fonts", {"d.gly"})};
    f.e.commands.openFont();
    ASSERT_EQ(f.e.document.filePath, "/fonts/d.gly");
    EXPECT_EQ(f.e.document.font.setCount(), 1);
    expectUnsaved(false, "a font of one set opened over three");
    f.e.session.clearGlyph();
    expectUnsaved(true, "a glyph cleared");
}

TEST(Undo, NewAndOpenStartAnEmptyHistory)
{
    Fixture f;
    std::vector<std::uint8_t> file(6145, 0);
    f.files.files["/fonts/b.gly"] = file;
    auto edit = [&] {
        f.e.session.invert();
        f.e.session.storeGlyph();
        f.e.session.invert();
        f.e.session.undo();
        ASSERT_TRUE(f.view.canUndo);
        ASSERT_TRUE(f.view.canRedo);
    };
    edit();
    f.dialogs.answers = {Answer::no};
    f.e.commands.newFont();
    EXPECT_EQ(f.e.session.history().stepCount(), 0u);
    EXPECT_FALSE(f.view.canUndo);
    EXPECT_FALSE(f.view.canRedo);

    edit();
    f.files.files["/fonts/bad.gly"] = {1, 2, 3};
    f.dialogs.answers = {Answer::no};
    f.dialogs.choices = {chosen("/fonts", {"bad.gly"})};
    f.e.commands.openFont();  // rejected: the document and its history stay
    EXPECT_EQ(f.e.session.history().stepCount(), 3u);
    EXPECT_TRUE(f.view.canUndo);

    f.dialogs.answers = {Answer::no};
    f.dialogs.choices = {chosen("/fonts", {"b.gly"})};
    f.e.commands.openFont();
    EXPECT_EQ(f.e.session.history().stepCount(), 0u);
    EXPECT_FALSE(f.view.canUndo);
    EXPECT_FALSE(f.view.canRedo);
    EXPECT_FALSE(f.e.document.modified);
}

// A stroke is one step from the press to the release; undo in the middle of it takes back
// what was painted so far, and the rest of the stroke is a step of its own.
TEST(Undo, AStrokeIsOneStepAndUndoInsideItEndsIt)
{
    Fixture f;
    f.e.session.pressOnGrid(1, 5, 5);
    f.e.session.moveOnGrid(100, 5);
    f.e.session.moveOnGrid(100, 100);
    f.e.session.releaseOnGrid();
    EXPECT_EQ(f.e.session.history().stepCount(), 1u);

    f.e.session.pressOnGrid(2, 5, 5);
    f.e.session.moveOnGrid(40, 5);
    const Glyph painted = f.e.session.editedGlyph();
    f.e.session.undo();
    EXPECT_EQ(f.e.session.history().stepCount(), 2u);
    EXPECT_EQ(f.e.session.editedGlyph()[0][0], 1);
    EXPECT_EQ(f.e.session.editedGlyph()[1][0], 1);
    f.e.session.moveOnGrid(100, 5);  // the button is still down
    f.e.session.releaseOnGrid();
    EXPECT_EQ(f.e.session.history().stepCount(), 2u);  // the undone part is replaced
    EXPECT_EQ(f.e.session.editedGlyph()[3][0], 0);
    f.e.session.undo();
    f.e.session.redo();
    EXPECT_EQ(f.e.session.editedGlyph()[3][0], 0);
    EXPECT_NE(f.e.session.editedGlyph(), painted);
}

TEST(Undo, ADeletedSetComesBackInItsPlaceWithItsGlyphs)
{
    Fixture f;
    numberSets(f.e.document.font, 5);
    showStored(f.e, 2, 1);
    const auto before = encodeFontFile(f.e.document.font);
    f.dialogs.answers = {Answer::yes};
    f.e.session.deleteSet();
    f.e.session.nextSet();
    ASSERT_EQ(f.e.document.font.setCount(), 4);
    ASSERT_EQ(f.e.document.font.set(2), numberedSet(3));

    f.e.session.undo();
    EXPECT_EQ(encodeFontFile(f.e.document.font), before);
    EXPECT_EQ(f.e.session.currentSet(), 2);
    EXPECT_EQ(f.view.setNumber, "2");
    EXPECT_EQ(f.e.session.editedGlyph(), numberedSet(2)[1]);
}

TEST(Undo, AddingTheSixtyFourthSetAndTakingItBack)
{
    Fixture f;
    numberSets(f.e.document.font, 63);
    showStored(f.e, 40, 1);
    const auto before = encodeFontFile(f.e.document.font);
    f.e.session.addSet();
    ASSERT_EQ(f.e.document.font.setCount(), 64);
    EXPECT_EQ(f.e.session.currentSet(), 63);
    f.e.session.addSet();  // refused at 64: no step
    EXPECT_EQ(f.e.session.history().stepCount(), 1u);
    const auto full = encodeFontFile(f.e.document.font);

    f.e.session.undo();
    EXPECT_EQ(encodeFontFile(f.e.document.font), before);
    EXPECT_EQ(f.e.session.currentSet(), 40);
    f.e.session.redo();
    EXPECT_EQ(encodeFontFile(f.e.document.font), full);
    EXPECT_EQ(f.e.session.currentSet(), 63);

    f.dialogs.answers = {Answer::yes};
    f.e.session.previousSet();
    f.e.session.deleteSet();  // at 64 sets, and back
    f.e.session.undo();
    EXPECT_EQ(encodeFontFile(f.e.document.font), full);
    EXPECT_EQ(f.e.session.currentSet(), 62);
}

// Set deletions and additions on a history bounded to a few dozen sets: it stays under the
// bound, drops the oldest steps, and the steps it keeps lead back to the state before them.
TEST(Undo, TheHistoryDropsItsOldestStepsAtItsBound)
{
    Fixture f;
    numberSets(f.e.document.font, 3);
    f.e.session.redrawAll();
    f.e.session.clearHistory(40 * sizeof(GlyphSet));
    std::vector<std::vector<std::uint8_t>> fonts{encodeFontFile(f.e.document.font)};
    for (int i = 0; i < 200; ++i) {
        f.dialogs.answers = {Answer::yes};
        showStored(f.e, i % f.e.document.font.setCount(), 1);
        f.e.session.deleteSet();
        fonts.push_back(encodeFontFile(f.e.document.font));
        if (i % 2 == 0)
            f.e.session.addSet();
        else
            f.e.session.replaceSets(f.e.document.font.setCount(), 0, {numberedSet(i + 10)});
        fonts.push_back(encodeFontFile(f.e.document.font));
        ASSERT_LE(f.e.session.history().byteCount(), f.e.session.history().byteLimit());
    }
    const std::size_t kept = f.e.session.history().stepCount();
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, 40u);
    for (std::size_t i = 0; i < kept; ++i)
        f.e.session.undo();
    EXPECT_FALSE(f.e.session.history().canUndo());
    EXPECT_EQ(encodeFontFile(f.e.document.font), fonts[fonts.size() - 1 - kept]);
}
