/*
 * Applies the tools, clearing, cutting and pasting to the selected glyphs, each as one history
 * step. The glyph of the current character is read from and written to the grid copy, while the
 * other glyphs go straight to the font through writeIntoFont, which records them. Tools and
 * clearing run through transform; paste and copySelectionTo share writeGlyphs. Dialogs and
 * messages come before beginStep or after endStep, so no step is open while the user answers.
 */
#include <algorithm>

#include "glyph/transforms.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/editorview.h"
#include "session/editsession.h"
#include "text/glyphtext.h"
#include "text/plural.h"

namespace rastrel {

// Call it only between beginStep and endStep: the outermost beginStep starts with an empty step,
// so a change recorded outside one would be lost to undo.
bool EditSession::writeIntoFont(int setIndex, int character, const Glyph& glyph)
{
    Glyph& stored = font.glyph(setIndex, character);
    if (stored == glyph)
        return false;
    // Recorded before the assignment, because stored refers to the glyph inside the font and would
    // otherwise give the new glyph as the old one too.
    recording.step.fontChanges.push_back(GlyphChange{setIndex, character, stored, glyph});
    stored = glyph;
    return true;
}

// The strip is drawn once, and only when a glyph of the font changed.
template <class Transform>
void EditSession::transform(Transform change)
{
    beginStep();
    bool fontChanged = false;
    for (const int character : chosen.inOrder()) {
        if (character == current.character) {
            change(glyphOnGrid);
            continue;
        }
        Glyph glyph = font.glyph(current.set, character);
        change(glyph);
        // The call stands left of the || so that it runs for every character; the other way round,
        // the first change would keep the remaining glyphs from being written.
        fontChanged = writeIntoFont(current.set, character, glyph) || fontChanged;
    }
    if (fontChanged)
        redrawStrip();
    redrawGrid();
    endStep();
}

void EditSession::invert() { transform(rastrel::invert); }
void EditSession::flipLeftRight() { transform(rastrel::flipLeftRight); }
void EditSession::flipTopBottom() { transform(rastrel::flipTopBottom); }
void EditSession::rotateLeft() { transform(rastrel::rotateLeft); }
void EditSession::rotateRight() { transform(rastrel::rotateRight); }
void EditSession::scrollUp() { transform(rastrel::scrollUp); }
void EditSession::scrollDown() { transform(rastrel::scrollDown); }
void EditSession::scrollLeft() { transform(rastrel::scrollLeft); }
void EditSession::scrollRight() { transform(rastrel::scrollRight); }
void EditSession::embolden() { transform(rastrel::embolden); }
void EditSession::slant() { transform(rastrel::slant); }
void EditSession::outline() { transform(rastrel::outline); }
void EditSession::centreHorizontally() { transform(rastrel::centreHorizontally); }

void EditSession::shiftGlyphs()
{
    // An open stroke becomes its own step before the dialog opens, so cancelling the dialog still
    // leaves the stroke in the history.
    closeStroke();
    const auto answer = dialogs.askNumbers(
        "На сколько пикселей сдвинуть выделенные символы? Влево и вверх — со знаком минус.",
        {{"Вправо:", -7, 7, 0}, {"Вниз:", -7, 7, 0}}, "Сдвиг");
    if (!answer || answer->size() != 2)
        return;
    // The answers come in the order of the fields: -2 and 3 mean two columns to the left and three
    // rows down.
    const int columns = (*answer)[0], rows = (*answer)[1];
    transform([columns, rows](Glyph& glyph) { rastrel::shift(glyph, columns, rows); });
}

void EditSession::clearGlyph() { transform([](Glyph& glyph) { glyph = Glyph{}; }); }

// The font is only read here. When the grid already holds the stored glyph, nothing differs at
// endStep and no step is recorded; otherwise undo brings the dropped edit back.
void EditSession::revertGlyph()
{
    beginStep();
    glyphOnGrid = font.glyph(current.set, current.character);
    redrawGrid();
    endStep();
}

std::vector<Glyph> EditSession::selectedGlyphs() const
{
    std::vector<Glyph> glyphs;
    for (const int character : chosen.inOrder())
        glyphs.push_back(character == current.character ? glyphOnGrid : font.glyph(current.set, character));
    return glyphs;
}

std::vector<Glyph> EditSession::clipboard() const { return glyphsOnClipboard(systemClipboard); }

void EditSession::showClipboardState() { view.showPasteAvailability(!clipboard().empty()); }

// Nothing drawn changes, so nothing is redrawn.
void EditSession::copy()
{
    closeStroke();
    putGlyphsOnClipboard(systemClipboard, selectedGlyphs());
    showClipboardState();
}

void EditSession::cut()
{
    // The outer step raises the depth to 1 and the one inside clearGlyph to 2, so only the last
    // endStep records, and one undo restores every cleared glyph.
    beginStep();
    copy();
    clearGlyph();
    endStep();
}

std::size_t EditSession::writeGlyphs(int setIndex, const std::vector<int>& characters, const std::vector<Glyph>& glyphs)
{
    // The shorter list decides, so surplus characters stay untouched and surplus glyphs are left
    // for the caller to report.
    const std::size_t count = std::min(characters.size(), glyphs.size());
    bool stripChanged = false, gridChanged = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (setIndex == current.set && characters[i] == current.character) {
            gridChanged = glyphOnGrid != glyphs[i];
            glyphOnGrid = glyphs[i];
        } else if (writeIntoFont(setIndex, characters[i], glyphs[i])) {
            // The strip shows the current set alone, so writing to another set needs no redraw.
            stripChanged = stripChanged || setIndex == current.set;
        }
    }
    if (stripChanged)
        redrawStrip();
    if (gridChanged)
        redrawGrid();
    return count;
}

void EditSession::tellGlyphsLeftOut(std::size_t written, std::size_t total)
{
    if (written >= total)
        return;
    const auto left = static_cast<long long>(total - written);
    dialogs.showMessage("Вставлено символов: " + std::to_string(written) + " из " + std::to_string(total) +
                            ". Не поместились в набор, который кончается символом 127: " +
                            countOf(left, "символ", "символа", "символов") + ".",
                        Buttons::ok, Icon::none, "");
}

// The characters from first on to the end of the set, at most count of them.
static std::vector<int> charactersFrom(int first, std::size_t count)
{
    // For example, 10 glyphs from character 90 get the six characters 90 to 95, and the last four
    // glyphs have no place.
    std::vector<int> characters;
    for (int c = first; c < charactersPerSet && characters.size() < count; ++c)
        characters.push_back(c);
    return characters;
}

void EditSession::paste()
{
    // Read once, so the targets, the writing and the message all count the same glyphs.
    const std::vector<Glyph> glyphs = clipboard();
    if (glyphs.empty())
        return;
    // With characters 5, 9 and 20 selected, three glyphs go to exactly those; with two glyphs and
    // 9 current, they go to 9 and 10, whatever is selected.
    const std::vector<int> targets = static_cast<std::size_t>(chosen.count()) == glyphs.size()
                                         ? chosen.inOrder()
                                         : charactersFrom(current.character, glyphs.size());
    beginStep();
    const std::size_t written = writeGlyphs(current.set, targets, glyphs);
    endStep();
    tellGlyphsLeftOut(written, glyphs.size());
}

void EditSession::copySelectionTo()
{
    closeStroke();
    // Taken as copies before anything is written, so overlapping places do no harm: copying
    // characters 1 to 3 onto 2 to 4 writes the original three glyphs.
    const std::vector<Glyph> glyphs = selectedGlyphs();
    const auto answer = dialogs.askNumbers(
        "Копировать выделенные символы (" + std::to_string(glyphs.size()) + ") по порядку, начиная с символа:",
        {{"Набор:", 0, font.lastSet(), current.set},
         {"Код символа:", firstCharacterCode, firstCharacterCode + charactersPerSet - 1,
          firstCharacterCode + current.character}},
        "Копировать в набор");
    if (!answer || answer->size() != 2)
        return;
    const int setIndex = (*answer)[0], code = (*answer)[1];
    if (setIndex < 0 || setIndex > font.lastSet() || code < firstCharacterCode ||
        code >= firstCharacterCode + charactersPerSet)
        return;
    beginStep();
    // The user enters a code, the font counts from 0: code 65 is character 33.
    const std::size_t written = writeGlyphs(setIndex, charactersFrom(code - firstCharacterCode, glyphs.size()), glyphs);
    endStep();
    tellGlyphsLeftOut(written, glyphs.size());
}

}  // namespace rastrel
