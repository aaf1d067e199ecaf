#pragma once

#include <cstdint>

namespace rastrel {

// The Spectrum's own colours, as the usual emulators show them: colour number n (0..7) is
// blue when bit 0 is set, red for bit 1, green for bit 2; each part set is 0xD7 (215) at
// normal brightness and 0xFF with BRIGHT. Black is 0x000000 in both, so the 16 pairs make
// 15 colours.
//   0 black   000000 / 000000     4 green   00D700 / 00FF00
//   1 blue    0000D7 / 0000FF     5 cyan    00D7D7 / 00FFFF
//   2 red     D70000 / FF0000     6 yellow  D7D700 / FFFF00
//   3 magenta D700D7 / FF00FF     7 white   D7D7D7 / FFFFFF
// Returns 0xAARRGGBB; `number` is taken modulo 8.
std::uint32_t spectrumColour(int number, bool bright);

// What the preview prints with: INK and PAPER numbers 0..7, BRIGHT for both (as the
// Spectrum's attribute has one BRIGHT bit for the cell), and the BORDER number, which the
// Spectrum shows without BRIGHT.
struct SpectrumColours {
    int ink = 0;
    int paper = 7;
    bool bright = false;
    int border = 7;
};

}  // namespace rastrel
