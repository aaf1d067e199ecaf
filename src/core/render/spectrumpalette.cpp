/*
 * Turns a colour number's three low bits into one opaque pixel value.
 */
#include "render/spectrumpalette.h"

namespace rastrel {

std::uint32_t spectrumColour(int number, bool bright)
{
    const std::uint32_t level = bright ? 0xFF : 0xD7;
    // The mask keeps negative numbers in range too: -1 becomes 7.
    const int n = number & 7;
    const std::uint32_t blue = (n & 1) != 0 ? level : 0, red = (n & 2) != 0 ? level : 0,
                        green = (n & 4) != 0 ? level : 0;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace rastrel
