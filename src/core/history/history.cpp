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

std::uint64_t History::marksAt(std::size_t index) const
{
    if (index == 0)
        return marksAtFront;
    const Entry& previous = entries[index - 1];
    return previous.marksBefore + (previous.step.marksModified ? 1 : 0);
}

// A saved state among the dropped steps stays reachable for the modified mark only when no
// marking step separates it from the position: then the position is as saved.
void History::dropRedoSteps()
{
    if (cleanMarks && *cleanMarks > marksAt(position))
        cleanMarks.reset();
    while (entries.size() > position) {
        bytes -= entries.back().cost;
        entries.pop_back();
    }
}

void History::record(HistoryStep step)
{
    dropRedoSteps();
    const std::size_t cost = byteCost(step) + sizeof(Entry) - sizeof(HistoryStep);
    const std::uint64_t marks = marksAt(position);
    entries.push_back(Entry{std::move(step), cost, marks});
    bytes += cost;
    ++position;
    // The newest step always stays, whatever it costs.
    while (bytes > limit && entries.size() > 1) {
        marksAtFront = marksAt(1);
        bytes -= entries.front().cost;
        entries.pop_front();
        --position;
    }
}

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
    marksAtFront = 0;
    cleanMarks = 0;
}

void History::markClean() { cleanMarks = marksAt(position); }

bool History::isClean() const { return cleanMarks && *cleanMarks == marksAt(position); }

}  // namespace rastrel
