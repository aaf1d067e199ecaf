/*
 * Applies recorded font changes in either direction and keeps the steps within a byte budget. Undo
 * and redo only move the position and hand out a step; changing the font is left to applyBackwards
 * and applyForwards. Recording cuts off the undone steps first, then drops the oldest ones while
 * the total is over the limit.
 */
#include "history/history.h"

#include <utility>
#include <vector>

namespace rastrel {

namespace {

// Forwards the change does what the action did; backwards it takes it back.
void apply(const FontChange& change, Font& font, bool forwards)
{
    if (const auto* glyph = std::get_if<GlyphChange>(&change)) {
        font.glyph(glyph->set, glyph->character) = forwards ? glyph->after : glyph->before;
        return;
    }
    const auto& sets = std::get<SetsChange>(change);
    // For an added set, removed is empty and inserted holds one: forwards replaces 0 sets by 1,
    // backwards 1 by 0.
    const std::vector<GlyphSet>& before = forwards ? sets.removed : sets.inserted;
    const std::vector<GlyphSet>& after = forwards ? sets.inserted : sets.removed;
    font.replaceSets(sets.index, static_cast<int>(before.size()), after);
}

}  // namespace

void applyForwards(const HistoryStep& step, Font& font)
{
    for (const FontChange& change : step.fontChanges)
        apply(change, font, true);
}

void applyBackwards(const HistoryStep& step, Font& font)
{
    // Last change first, since a later change's set index refers to the font as the earlier ones
    // left it.
    for (auto change = step.fontChanges.rbegin(); change != step.fontChanges.rend(); ++change)
        apply(*change, font, false);
}

std::size_t byteCost(const HistoryStep& step)
{
    std::size_t cost = sizeof(HistoryStep) + step.fontChanges.capacity() * sizeof(FontChange);
    for (const FontChange& change : step.fontChanges)
        if (const auto* sets = std::get_if<SetsChange>(&change))
            cost += (sets->removed.capacity() + sets->inserted.capacity()) * sizeof(GlyphSet);
    return cost;
}

void History::dropRedoSteps()
{
    while (entries.size() > position) {
        bytes -= entries.back().cost;
        entries.pop_back();
    }
}

void History::record(HistoryStep step)
{
    dropRedoSteps();
    // byteCost already counts the HistoryStep inside the Entry, so only the remainder is added.
    // The cost is stored so that dropping the entry subtracts exactly what was added.
    const std::size_t cost = byteCost(step) + sizeof(Entry) - sizeof(HistoryStep);
    entries.push_back(Entry{std::move(step), cost});
    bytes += cost;
    ++position;
    // The newest step always stays, whatever it costs.
    while (bytes > limit && entries.size() > 1) {
        bytes -= entries.front().cost;
        entries.pop_front();
        // The position counts done entries, so it falls with each one dropped from the front.
        --position;
    }
}

// The step stays owned by the history; a later record or clear can destroy it.
const HistoryStep* History::undo()
{
    if (!canUndo())
        return nullptr;
    --position;
    return &entries[position].step;
}

const HistoryStep* History::redo()
{
    if (!canRedo())
        return nullptr;
    return &entries[position++].step;
}

void History::clear()
{
    entries.clear();
    position = 0;
    bytes = 0;
}

}  // namespace rastrel
