#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "font/font.h"

namespace rastrel {

// Where the session stands: the set and the character being edited.
struct EditPlace {
    int set = 0;
    int character = 0;
    friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// One glyph of the font as it was before a step and as the step left it.
struct GlyphChange {
    int set = 0;
    int character = 0;
    Glyph before{};
    Glyph after{};
};

// The sets from index on that a step replaced: removed were there before, inserted are there
// after. Adding a set inserts one, deleting removes one, adding sets from a file inserts several.
struct SetsChange {
    int index = 0;
    std::vector<GlyphSet> removed;
    std::vector<GlyphSet> inserted;
};

using FontChange = std::variant<GlyphChange, SetsChange>;

// One user action as the history keeps it: what it changed in the font, in order, and the
// session before and after it (the place and the glyph on the grid).
struct HistoryStep {
    EditPlace placeBefore;
    EditPlace placeAfter;
    Glyph editedBefore{};
    Glyph editedAfter{};
    std::vector<FontChange> fontChanges;
};

// Applies the font changes of a step: forwards as the action did them, or backwards, in the
// reverse order.
void applyForwards(const HistoryStep& step, Font& font);
void applyBackwards(const HistoryStep& step, Font& font);

// The memory a step holds: its own size and the glyphs and sets it keeps on the heap.
std::size_t byteCost(const HistoryStep& step);

// The undo history of one document: the steps done and undone and the position between
// them. The oldest steps are dropped when the whole history would hold more than its byte
// limit.
class History {
public:
    static constexpr std::size_t defaultByteLimit = std::size_t{64} << 20;

    explicit History(std::size_t byteLimit = defaultByteLimit) : limit(byteLimit) {}

    // A new step after the position; the steps that were undone are dropped.
    void record(HistoryStep step);
    // The step to take back, moving the position before it; none when there is nothing to undo.
    const HistoryStep* undo();
    // The step to do again, moving the position after it; none when there is nothing to redo.
    const HistoryStep* redo();
    bool canUndo() const { return position > 0; }
    bool canRedo() const { return position < entries.size(); }

    // An empty history: a new or opened document.
    void clear();

    std::size_t stepCount() const { return entries.size(); }
    std::size_t byteCount() const { return bytes; }
    std::size_t byteLimit() const { return limit; }

private:
    struct Entry {
        HistoryStep step;
        std::size_t cost;
    };
    void dropRedoSteps();

    std::deque<Entry> entries;
    std::size_t position = 0;  // the entries before it are done, those from it on undone
    std::size_t bytes = 0;
    std::size_t limit;
};

}  // namespace rastrel
