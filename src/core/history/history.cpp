#include "history/history.h"

#include <utility>

namespace rastrel {

namespace {

// The sets from index on that were `from` become `to`; the later sets move with them.
void replaceSets(Font& font, int index, const std::vector<GlyphSet>& from, const std::vector<GlyphSet>& to)
{
    const int tailStart = index + static_cast<int>(from.size());
    std::vector<GlyphSet> tail;
    for (int s = tailStart; s < font.setCount(); ++s)
        tail.push_back(font.set(s));
    font.resize(index + static_cast<int>(to.size() + tail.size()));
    int s = index;
    for (const GlyphSet& glyphs : to)
        font.set(s++) = glyphs;
    for (const GlyphSet& glyphs : tail)
        font.set(s++) = glyphs;
}

}  // namespace

void applyForwards(const FontChange& change, Font& font)
{
    if (const auto* glyph = std::get_if<GlyphChange>(&change)) {
        font.glyph(glyph->set, glyph->character) = glyph->after;
        return;
    }
    const auto& sets = std::get<SetsChange>(change);
    replaceSets(font, sets.index, sets.removed, sets.inserted);
}

void applyBackwards(const FontChange& change, Font& font)
{
    if (const auto* glyph = std::get_if<GlyphChange>(&change)) {
        font.glyph(glyph->set, glyph->character) = glyph->before;
        return;
    }
    const auto& sets = std::get<SetsChange>(change);
    replaceSets(font, sets.index, sets.inserted, sets.removed);
}

void applyForwards(const HistoryStep& step, Font& font)
{
    for (const FontChange& change : step.fontChanges)
        applyForwards(change, font);
}

void applyBackwards(const HistoryStep& step, Font& font)
{
    for (auto change = step.fontChanges.rbegin(); change != step.fontChanges.rend(); ++change)
        applyBackwards(*change, font);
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
