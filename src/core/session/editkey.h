#pragma once

#include <array>

namespace rastrel {

// The keys the grid and the strip answer to while they have the keyboard focus, as the window
// reports them: Return and the keypad's Enter are both enter. Each is reported with whether
// Shift is held; with any other modifier it is no key of theirs.
enum class EditKey { left, right, up, down, home, end, pageUp, pageDown, space, enter };

// The grid's keys: the arrows move the cell cursor (with Shift they paint), space toggles the
// cell under it, enter stores the glyph.
inline constexpr std::array gridKeys = {EditKey::left, EditKey::right, EditKey::up,
                                        EditKey::down, EditKey::space, EditKey::enter};
// The strip's keys: the arrows, Home and End move the current character (with Shift they
// extend the selection), Page Up and Page Down step the set.
inline constexpr std::array stripKeys = {EditKey::left, EditKey::right, EditKey::up,     EditKey::down,
                                         EditKey::home, EditKey::end,   EditKey::pageUp, EditKey::pageDown};

}  // namespace rastrel
