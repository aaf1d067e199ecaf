/*
 * Builds for each machine the table that turns a Spectrum code 32..127 into a glyph position. A
 * small function per machine places one code, and a shared loop runs it over all 96. Each table is
 * a function-local static, filled on the first call and handed out by reference afterwards.
 */
#include "formats/eightbitcharsets.h"

namespace rastrel {

namespace {

template <typename Place>
EightBitCharset charsetOfPlaces(std::size_t glyphCount, Place place)
{
    EightBitCharset charset{glyphCount, {}};
    for (int code = firstCharacterCode; code < firstCharacterCode + charactersPerSet; ++code)
        charset.placeOfCode[static_cast<std::size_t>(code - firstCharacterCode)] = static_cast<std::uint8_t>(place(code));
    return charset;
}

}  // namespace

const EightBitCharset& commodore64Charset()
{
    static const EightBitCharset charset = charsetOfPlaces(256, [](int code) {
        if (code >= 'a' && code <= 'z')
            return code - 'a' + 1;
        // Shifts the last five codes down by 32, so 123 lands at 91 and 127 at 95.
        if (code >= 123)
            return code - 123 + 91;
        switch (code) {
        case '@': return 0;
        case '[': return 27;
        case '\\': return 64;
        case ']': return 29;
        case '^': return 30;
        case '_': return 31;
        case '`': return 28;
        default: return code;  // 32..63 and 'A'..'Z'
        }
    });
    return charset;
}

const EightBitCharset& atariCharset()
{
    // 'A' (65) goes to 33, while 'a' (97) stays at 97.
    static const EightBitCharset charset = charsetOfPlaces(128, [](int code) { return code < 96 ? code - 32 : code; });
    return charset;
}

const EightBitCharset& msxCharset()
{
    static const EightBitCharset charset = charsetOfPlaces(256, [](int code) { return code; });
    return charset;
}

const EightBitCharset& charsetOf(EightBitMachine machine)
{
    switch (machine) {
    case EightBitMachine::commodore64: return commodore64Charset();
    case EightBitMachine::atari: return atariCharset();
    // Leaves the switch for the final return, so every path yields a charset.
    case EightBitMachine::msx: break;
    }
    return msxCharset();
}

}  // namespace rastrel
