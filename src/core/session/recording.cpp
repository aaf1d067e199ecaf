#include <algorithm>
#include <string>
#include <utility>

#include "platform/editorview.h"
#include "session/editsession.h"
#include "text/statustext.h"

namespace rastrel {

void EditSession::beginStep()
{
    closeStroke();
    if (recording.depth++ > 0)
        return;
    recording.step = HistoryStep{};
    recording.step.placeBefore = current;
    recording.step.editedBefore = glyphOnGrid;
    recording.editUnstored = hasUnstoredEdit();
}

// A step that stays at its place is kept when it changed the font or the edited glyph; one
// that moves is kept when it changed the font or left an unstored edit behind, so moving
// alone is no step.
void EditSession::endStep()
{
    if (--recording.depth > 0)
        return;
    showUnsavedWork();
    HistoryStep& step = recording.step;
    step.placeAfter = current;
    step.editedAfter = glyphOnGrid;
    const bool changed = !step.fontChanges.empty() || (step.placeBefore == step.placeAfter
                                                           ? step.editedBefore != step.editedAfter
                                                           : recording.editUnstored);
    if (!changed)
        return;
    undoHistory.record(std::move(step));
    showUndoAvailability();
}

void EditSession::beginStroke()
{
    beginStep();
    recording.stroke = true;
}

void EditSession::closeStroke()
{
    if (!recording.stroke)
        return;
    recording.stroke = false;
    endStep();
}

void EditSession::storeIntoFont() { writeIntoFont(current.set, current.character, glyphOnGrid); }

// Unlike redrawAll, keeps the edited glyph given, which need not be the stored one.
// The current character stays selected: a place outside the selection selects it alone.
// The selection's end comes back to a new current character, or one selected alone.
void EditSession::showPlace(const EditPlace& place, const Glyph& edited)
{
    const bool characterChanged = place.character != current.character;
    current = place;
    if (!chosen.contains(current.character))
        chosen.selectOnly(current.character);
    if (characterChanged || !chosen.contains(rangeEnd))
        rangeEnd = current.character;
    redrawStrip();
    view.showSetNumber(std::to_string(current.set));
    view.showStatus(setPositionText(current.set, font.setCount()),
                    characterStatusText(current.character + firstCharacterCode));
    glyphOnGrid = edited;
    redrawGrid();
}

void EditSession::showHistoryPosition(const EditPlace& place, const Glyph& edited)
{
    showPlace(place, edited);
    showUnsavedWork();
    showUndoAvailability();
}

void EditSession::goTo(EditPlace place, const Glyph& glyph)
{
    closeStroke();
    showPlace(place, glyph);
    showUnsavedWork();
}

void EditSession::clearHistory(std::size_t byteLimit)
{
    closeStroke();
    undoHistory = History(byteLimit);
    showUndoAvailability();
}

void EditSession::showUndoAvailability() { view.showUndoAvailability(undoHistory.canUndo(), undoHistory.canRedo()); }

void EditSession::undo()
{
    closeStroke();
    const HistoryStep* step = undoHistory.undo();
    if (!step)
        return;
    applyBackwards(*step, font);
    showHistoryPosition(step->placeBefore, step->editedBefore);
}

void EditSession::redo()
{
    closeStroke();
    const HistoryStep* step = undoHistory.redo();
    if (!step)
        return;
    applyForwards(*step, font);
    showHistoryPosition(step->placeAfter, step->editedAfter);
}

bool EditSession::replaceSets(int index, int count, std::vector<GlyphSet> sets)
{
    const int setCount = font.setCount();
    if (index < 0 || count < 0 || count > setCount - index)
        return false;
    const auto newCount = static_cast<long long>(setCount - count) + static_cast<long long>(sets.size());
    if (newCount < 1 || newCount > maxSets)
        return false;
    if (count == 0 && sets.empty())
        return true;
    moveTo([&] {
        SetsChange change{index, {}, std::move(sets)};
        for (int s = index; s < index + count; ++s)
            change.removed.push_back(font.set(s));
        font.replaceSets(index, count, change.inserted);
        recording.step.fontChanges.push_back(std::move(change));
        return EditPlace{std::min(index, font.lastSet()), current.character};
    });
    return true;
}

}  // namespace rastrel
