#pragma once

// BDF and PSF fonts made by hand for the tests, and a console font read the plain way, for
// comparing with what the program writes and what other tools write.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rastrel::testing {

// A BDF font of the glyphs given, each as "STARTCHAR" ... "ENDCHAR", with the box given.
inline std::string bdfFont(const std::string& fontBox, const std::string& glyphs)
{
    return "STARTFONT 2.1\nFONT test\nSIZE 8 72 72\nFONTBOUNDINGBOX " + fontBox +
           "\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nCOPYRIGHT \"ENDFONT\"\nENDPROPERTIES\nCHARS 1\n" + glyphs + "ENDFONT\n";
}

// One glyph: its code, its BBX and its rows of hexadecimal digits.
inline std::string bdfGlyph(int code, const std::string& box, const std::vector<std::string>& rows)
{
    std::string text = "STARTCHAR g" + std::to_string(code) + "\nENCODING " + std::to_string(code) +
                       "\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX " + box + "\nBITMAP\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text + "ENDCHAR\n";
}

inline std::vector<std::uint8_t> bytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

// A PSF 1 font: 256 or 512 glyphs of the height, and a table when entries are given (each
// glyph's UCS-2 words, without the FFFF that ends them).
inline std::vector<std::uint8_t> psf1Font(int glyphs, int height, const std::vector<std::uint8_t>& glyphBytes,
                                          const std::vector<std::vector<std::uint16_t>>& table = {})
{
    std::vector<std::uint8_t> bytes = {0x36, 0x04,
                                       static_cast<std::uint8_t>((glyphs == 512 ? 1 : 0) | (table.empty() ? 0 : 2)),
                                       static_cast<std::uint8_t>(height)};
    bytes.insert(bytes.end(), glyphBytes.begin(), glyphBytes.end());
    for (const std::vector<std::uint16_t>& entry : table) {
        for (const std::uint16_t word : entry)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
        bytes.insert(bytes.end(), {0xFF, 0xFF});
    }
    return bytes;
}

// A PSF 2 font of count glyphs of width × height, with the table's bytes when given.
inline std::vector<std::uint8_t> psf2Font(std::uint32_t count, std::uint32_t width, std::uint32_t height,
                                          const std::vector<std::uint8_t>& glyphBytes,
                                          const std::vector<std::uint8_t>& table = {},
                                          std::uint32_t bytesPerGlyph = 0)
{
    if (bytesPerGlyph == 0)
        bytesPerGlyph = height * ((width + 7) / 8);
    std::vector<std::uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
    for (const std::uint32_t value : {0u, 32u, table.empty() ? 0u : 1u, count, bytesPerGlyph, height, width})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    bytes.insert(bytes.end(), glyphBytes.begin(), glyphBytes.end());
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

// A console font as the console sees it: for each code point of its table, the rows of the
// glyph it shows (8 × 8 fonts only), read here without the program's reader.
struct ConsoleFont {
    int version = 0;
    std::uint32_t glyphCount = 0, width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 8>> glyphs;
    std::map<std::uint32_t, std::uint32_t> glyphOfCodePoint;  // the single code points, the first glyph of each
    std::set<std::uint32_t> listedGlyphs;                     // those the table lists anything for
};

inline ConsoleFont parseConsoleFont(const std::vector<std::uint8_t>& bytes)
{
    ConsoleFont font;
    std::size_t start = 0, tableAt = 0;
    bool hasTable = false;
    const auto word = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
    };
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        font.version = 1;
        font.glyphCount = bytes[2] & 1 ? 512 : 256;
        hasTable = (bytes[2] & 6) != 0;
        font.width = 8;
        font.height = bytes[3];
        start = 4;
    } else if (bytes.size() >= 32 && word(0) == 0x864AB572) {
        font.version = 2;
        start = word(8);
        hasTable = word(12) & 1;
        font.glyphCount = word(16);
        font.height = word(24);
        font.width = word(28);
    } else {
        return font;
    }
    if (font.width != 8 || font.height != 8 || bytes.size() < start + font.glyphCount * 8u)
        return font;
    for (std::uint32_t g = 0; g < font.glyphCount; ++g) {
        std::array<std::uint8_t, 8> rows{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start + g * 8u), 8, rows.begin());
        font.glyphs.push_back(rows);
    }
    tableAt = start + font.glyphCount * 8u;
    if (!hasTable)
        return font;
    std::uint32_t glyph = 0;
    bool sequence = false;
    for (std::size_t at = tableAt; at < bytes.size() && glyph < font.glyphCount;) {
        std::uint32_t codePoint = 0;
        if (font.version == 1) {
            codePoint = bytes[at] | bytes[at + 1] << 8;
            at += 2;
            if (codePoint == 0xFFFF) {
                ++glyph, sequence = false;
                continue;
            }
            if (codePoint == 0xFFFE) {
                sequence = true;
                continue;
            }
        } else {
            const std::uint8_t lead = bytes[at++];
            if (lead == 0xFF) {
                ++glyph, sequence = false;
                continue;
            }
            if (lead == 0xFE) {
                sequence = true;
                continue;
            }
            const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            codePoint = more == 0 ? lead : lead & (0x3F >> more);
            for (int i = 0; i < more && at < bytes.size(); ++i)
                codePoint = codePoint << 6 | (bytes[at++] & 0x3F);
        }
        font.listedGlyphs.insert(glyph);
        if (!sequence)
            font.glyphOfCodePoint.emplace(codePoint, glyph);
    }
    return font;
}

// A gzip file unpacked, as the console's own fonts are kept; empty when it cannot be read.
inline std::vector<std::uint8_t> gunzipped(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    std::uint8_t buffer[65536];
    for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    gzclose(file);
    return bytes;
}

}  // namespace rastrel::testing
