#include "formats/export/truetypeexport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <utility>

namespace rastrel {

namespace {

constexpr int unit = trueTypeUnitsPerPixel;
constexpr int ascender = 7 * unit;  // the top of row 0
constexpr int descender = -unit;    // the bottom of row 7
constexpr int advance = glyphSize * unit;
constexpr int glyphCount = charactersPerSet + 1;  // .notdef first

// Big-endian numbers appended to a table.
struct TableWriter {
    std::vector<std::uint8_t> bytes;

    void u8(unsigned value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void u16(unsigned value)
    {
        u8(value >> 8 & 0xFF);
        u8(value & 0xFF);
    }
    void i16(int value) { u16(static_cast<unsigned>(value) & 0xFFFF); }
    void u32(std::uint32_t value)
    {
        u16(value >> 16);
        u16(value & 0xFFFF);
    }
    void tag(const char* name) { bytes.insert(bytes.end(), name, name + 4); }
    void zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    void put16(std::size_t offset, unsigned value)
    {
        bytes[offset] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
    }
    void put32(std::size_t offset, std::uint32_t value)
    {
        put16(offset, value >> 16);
        put16(offset + 2, value & 0xFFFF);
    }
};

// ---- Tracing the pixels ----
//
// The edges between ink and paper run between the 9 × 9 corners of the pixels (x from the
// left, y from the top, as the glyph is drawn), each directed so that the ink lies on its
// right as seen on the screen: a pixel's top edge runs right, its right edge down. Joined
// up, outer contours run clockwise and holes counter-clockwise, as TrueType wants them.

enum Direction { east, south, west, north };
constexpr int cornersPerRow = glyphSize + 1;
constexpr int corners = cornersPerRow * cornersPerRow;
constexpr int step[] = {1, cornersPerRow, -1, -cornersPerRow};  // from one corner to the next
// The mark of a corner where two pixels touch diagonally and each way in turns left, to the
// paper, rather than right along the same pixel.
constexpr std::uint8_t pairedWithPaper = 16;
// Every edge between two pixels or on the border at most once, and a contour has 4 at least.
constexpr int maxEdges = 2 * glyphSize * cornersPerRow;
constexpr int contoursAtMost = maxEdges / 4;

// The contours of a glyph: their corners, as indexes y * 9 + x, one after another.
struct Contours {
    std::array<std::uint8_t, maxEdges> corners;
    std::array<int, contoursAtMost> ends;  // one past each contour's last corner
    int pointCount = 0;
    int contourCount = 0;
};

class Tracer {
public:
    // Row by row, the pixels with paper above, to the right, below and to the left (bit 7
    // the leftmost pixel, as in the set), each giving its edge on that side.
    explicit Tracer(const std::uint8_t* rows)
    {
        for (int y = 0; y < glyphSize; ++y) {
            const unsigned row = rows[y], above = y > 0 ? rows[y - 1] : 0, below = y + 1 < glyphSize ? rows[y + 1] : 0;
            if (!row)
                continue;
            const int rowCorner = y * cornersPerRow;
            addEdges(row & ~above, rowCorner, east);
            addEdges(row & ~(row << 1), rowCorner + 1, south);
            addEdges(row & ~below, rowCorner + cornersPerRow + 1, west);
            addEdges(row & ~(row >> 1), rowCorner + cornersPerRow, north);
        }
    }

    // Two pixels touching only at a corner leave it with two edges in and two out. Each way
    // in is paired at first with the way out along the same pixel, which keeps the pixels
    // apart; a contour that then passes through that corner twice is split there by pairing
    // the other way. Neither changes which edges there are, so the winding at every point
    // stays the same, and in the end every contour is simple.
    void trace(Contours& contours)
    {
        for (;;) {
            const int repeated = traceOnce(contours);
            if (repeated < 0)
                return;
            ways[static_cast<std::size_t>(repeated)] ^= pairedWithPaper;
        }
    }

private:
    // An edge leaving in the direction from the corner at offset + x for each pixel x of the
    // mask.
    void addEdges(unsigned mask, int offset, Direction direction)
    {
        for (mask &= 0xFF; mask; mask &= mask - 1)
            addEdge(offset + std::countl_zero(static_cast<std::uint8_t>(mask & -mask)), direction);
    }

    void addEdge(int corner, Direction direction)
    {
        std::uint8_t& out = ways[static_cast<std::size_t>(corner)];
        if (out)
            ambiguous = true;  // a corner has two edges out only where pixels touch diagonally
        else
            withEdges[edgeCorners++] = static_cast<std::uint8_t>(corner);
        out |= static_cast<std::uint8_t>(1u << direction);
    }

    // The way out of a corner, by its ways out, the way in and its pairing: the only one, or
    // where there are two, the turn to the right as seen on the screen, which follows the
    // same pixel, unless the corner is paired with the paper. A table, since the turns of a
    // glyph follow no pattern a branch could guess.
    static constexpr std::array<std::uint8_t, 2 * 16 * 4> turns = [] {
        std::array<std::uint8_t, 2 * 16 * 4> table{};
        for (unsigned state = 0; state < 2 * 16; ++state)
            for (int incoming = 0; incoming < 4; ++incoming) {
                const unsigned out = state & 15;
                table[state * 4 + static_cast<unsigned>(incoming)] = static_cast<std::uint8_t>(
                    std::has_single_bit(out) ? std::countr_zero(out)
                                             : (incoming + (state & pairedWithPaper ? 3 : 1)) % 4);
            }
        return table;
    }();

    // The step to the next corner along each of those ways out, looked up beside the way
    // rather than after it.
    static constexpr std::array<std::int8_t, 2 * 16 * 4> turnSteps = [] {
        std::array<std::int8_t, 2 * 16 * 4> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<std::int8_t>(step[turns[i]]);
        return table;
    }();

    unsigned turnAt(int corner, int incoming) const
    {
        return ways[static_cast<std::size_t>(corner)] * 4u + static_cast<unsigned>(incoming);
    }

    // Fills the contours, their corners only; returns a corner some contour passes twice,
    // or -1.
    int traceOnce(Contours& contours) const
    {
        std::array<std::uint8_t, corners> used{};
        std::array<std::uint8_t, corners> visitedBy{};
        int repeated = -1, points = 0, contourCount = 0;
        for (int i = 0; i < edgeCorners; ++i) {
            const int start = withEdges[static_cast<std::size_t>(i)];
            for (unsigned left; (left = ways[static_cast<std::size_t>(start)] & 15u & ~used[static_cast<std::size_t>(start)]);) {
                const int startDirection = std::countr_zero(left);
                const auto number = static_cast<std::uint8_t>(contourCount + 1);
                int corner = start, direction = startDirection, move = step[direction];
                do {
                    used[static_cast<std::size_t>(corner)] |= static_cast<std::uint8_t>(1u << direction);
                    corner += move;
                    if (ambiguous) {
                        std::uint8_t& visitor = visitedBy[static_cast<std::size_t>(corner)];
                        repeated = visitor == number && repeated < 0 ? corner : repeated;
                        visitor = number;
                    }
                    const unsigned turn = turnAt(corner, direction);
                    const int next = turns[turn];
                    move = turnSteps[turn];
                    contours.corners[static_cast<std::size_t>(points)] = static_cast<std::uint8_t>(corner);
                    points += next != direction;  // a corner only where the way turns
                    direction = next;
                } while (corner != start || direction != startDirection);
                contours.ends[static_cast<std::size_t>(contourCount++)] = points;
            }
        }
        contours.pointCount = points;
        contours.contourCount = contourCount;
        return repeated;
    }

    // Of each corner, a bit for each direction an edge leaves in (1 << direction), and
    // pairedWithPaper.
    std::array<std::uint8_t, corners> ways{};
    std::array<std::uint8_t, corners> withEdges{};  // the corners that have edges, in order
    int edgeCorners = 0;
    bool ambiguous = false;
};

// ---- The glyphs ----

// What the other tables need of a glyph's outline.
struct GlyphOutline {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0;
    int contours = 0;  // none for a glyph without ink, which has no data
};

constexpr std::uint8_t onCurve = 0x01, xShort = 0x02, yShort = 0x04, xSameOrPositive = 0x10, ySameOrPositive = 0x20;

// One coordinate as a delta from the previous point, by the delta in pixels (-8..8):
// nothing when the same, a byte and the sign in the flag when it fits, otherwise a signed
// word. A table, so that writing a point takes no branch.
struct DeltaCode {
    std::uint8_t flag;
    std::uint8_t length;
    std::array<std::uint8_t, 2> bytes;
};

constexpr std::array<DeltaCode, 2 * glyphSize + 1> deltaCodes(std::uint8_t shortFlag, std::uint8_t sameFlag)
{
    std::array<DeltaCode, 2 * glyphSize + 1> codes{};
    for (int pixels = -glyphSize; pixels <= glyphSize; ++pixels) {
        const int delta = pixels * unit;
        const auto word = static_cast<unsigned>(delta) & 0xFFFF;
        DeltaCode& code = codes[static_cast<std::size_t>(pixels + glyphSize)];
        if (delta == 0)
            code = {sameFlag, 0, {0, 0}};
        else if (delta >= -255 && delta <= 255)
            code = {static_cast<std::uint8_t>(shortFlag | (delta > 0 ? sameFlag : 0)), 1,
                    {static_cast<std::uint8_t>(delta > 0 ? delta : -delta), 0}};
        else
            code = {0, 2, {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)}};
    }
    return codes;
}

constexpr auto xDeltas = deltaCodes(xShort, xSameOrPositive);
constexpr auto yDeltas = deltaCodes(yShort, ySameOrPositive);

// Appends the delta's bytes at out, which has room for two; returns the new end.
std::uint8_t* appendDelta(const DeltaCode& code, std::uint8_t& flag, std::uint8_t* out)
{
    flag |= code.flag;
    out[0] = code.bytes[0];
    out[1] = code.bytes[1];
    return out + code.length;
}

// Appends the glyph's entry to 'glyf' (nothing for a glyph without ink), padded to 4 bytes.
GlyphOutline appendOutline(const std::uint8_t* rows, TableWriter& glyf)
{
    GlyphOutline glyph;
    Contours contours;
    Tracer(rows).trace(contours);
    if (contours.contourCount == 0)
        return glyph;
    glyph.contours = contours.contourCount;
    glyph.points = contours.pointCount;
    std::array<std::uint8_t, maxEdges> flags;
    std::array<std::uint8_t, 2 * maxEdges + 2> xs, ys;  // room for the two bytes written past the last
    std::uint8_t *xEnd = xs.data(), *yEnd = ys.data();
    int left = glyphSize, right = 0, top = glyphSize, bottom = 0;  // in corners
    int lastX = 0, lastY = ascender / unit;                          // the origin, in corners from the top
    for (int i = 0; i < contours.pointCount; ++i) {
        const int corner = contours.corners[static_cast<std::size_t>(i)];
        const int x = corner % cornersPerRow, y = corner / cornersPerRow;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        std::uint8_t flag = onCurve;
        xEnd = appendDelta(xDeltas[static_cast<std::size_t>(x - lastX + glyphSize)], flag, xEnd);
        yEnd = appendDelta(yDeltas[static_cast<std::size_t>(lastY - y + glyphSize)], flag, yEnd);  // y runs up
        flags[static_cast<std::size_t>(i)] = flag;
        lastX = x;
        lastY = y;
    }
    glyph.xMin = left * unit;
    glyph.xMax = right * unit;
    glyph.yMin = ascender - bottom * unit;
    glyph.yMax = ascender - top * unit;
    const std::size_t start = glyf.bytes.size();
    glyf.i16(glyph.contours);
    glyf.i16(glyph.xMin);
    glyf.i16(glyph.yMin);
    glyf.i16(glyph.xMax);
    glyf.i16(glyph.yMax);
    for (int c = 0; c < contours.contourCount; ++c)
        glyf.u16(static_cast<unsigned>(contours.ends[static_cast<std::size_t>(c)] - 1));
    glyf.u16(0);  // no instructions
    // The flags are written one by one: with only the corners kept, each point of a contour
    // moves along the other axis than the one before it, so runs of equal flags, which the
    // format could shorten, hardly occur.
    glyf.bytes.insert(glyf.bytes.end(), flags.data(), flags.data() + contours.pointCount);
    glyf.bytes.insert(glyf.bytes.end(), xs.data(), xEnd);
    glyf.bytes.insert(glyf.bytes.end(), ys.data(), yEnd);
    glyf.zeros((4 - (glyf.bytes.size() - start) % 4) % 4);
    return glyph;
}

// A box one pixel inside the cell on the left, right and top, standing on the baseline.
constexpr std::uint8_t notdefRows[glyphSize] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

// ---- The tables ----

// The fields that let a reader search a table of count entries by halves: the largest
// power of 2 not above the count, and its logarithm.
struct BinarySearch {
    unsigned power = 1;
    unsigned log2 = 0;
};

BinarySearch binarySearchOver(unsigned count)
{
    BinarySearch search;
    while (search.power * 2 <= count) {
        search.power *= 2;
        ++search.log2;
    }
    return search;
}

struct FontMetrics {
    int xMin = INT_MAX, yMin = INT_MAX, xMax = INT_MIN, yMax = INT_MIN;
    int minLeftSideBearing = INT_MAX, minRightSideBearing = INT_MAX, xMaxExtent = INT_MIN;
    int maxPoints = 0, maxContours = 0;
};

FontMetrics metricsOf(const std::vector<GlyphOutline>& glyphs)
{
    FontMetrics metrics;
    for (const GlyphOutline& glyph : glyphs) {
        if (glyph.contours == 0)
            continue;
        metrics.xMin = std::min(metrics.xMin, glyph.xMin);
        metrics.yMin = std::min(metrics.yMin, glyph.yMin);
        metrics.xMax = std::max(metrics.xMax, glyph.xMax);
        metrics.yMax = std::max(metrics.yMax, glyph.yMax);
        metrics.minLeftSideBearing = std::min(metrics.minLeftSideBearing, glyph.xMin);
        metrics.minRightSideBearing = std::min(metrics.minRightSideBearing, advance - glyph.xMax);
        metrics.xMaxExtent = std::max(metrics.xMaxExtent, glyph.xMax);
        metrics.maxPoints = std::max(metrics.maxPoints, glyph.points);
        metrics.maxContours = std::max(metrics.maxContours, glyph.contours);
    }
    return metrics;  // .notdef always has ink, so every field is set
}

// Both dates are one fixed moment, 2000-01-01 00:00 UTC in seconds since 1904, so that the
// bytes depend on the set and the name alone: exporting a font again gives the same file.
constexpr std::uint32_t fixedDate = 3029529600u;

std::vector<std::uint8_t> headTable(const FontMetrics& metrics)
{
    TableWriter t;
    t.u32(0x00010000);  // version
    t.u32(0x00010000);  // fontRevision 1.0
    t.u32(0);           // checkSumAdjustment, set once the whole font is known
    t.u32(0x5F0F3CF5);  // magicNumber
    // The baseline at y = 0, the left side bearing point at x = 0, and the scale rounded to
    // whole pixels per em, so that each pixel is a whole number of device pixels.
    t.u16(0x0001 | 0x0002 | 0x0008);
    t.u16(trueTypeUnitsPerEm);
    for (int date = 0; date < 2; ++date) {  // created, modified
        t.u32(0);
        t.u32(fixedDate);
    }
    t.i16(metrics.xMin);
    t.i16(metrics.yMin);
    t.i16(metrics.xMax);
    t.i16(metrics.yMax);
    t.u16(0);  // macStyle
    t.u16(8);  // lowestRecPPEM
    t.i16(2);  // fontDirectionHint
    t.i16(1);  // indexToLocFormat: 32-bit offsets
    t.i16(0);  // glyphDataFormat
    return t.bytes;
}

std::vector<std::uint8_t> hheaTable(const FontMetrics& metrics)
{
    TableWriter t;
    t.u32(0x00010000);
    t.i16(ascender);
    t.i16(descender);
    t.i16(0);  // lineGap
    t.u16(advance);
    t.i16(metrics.minLeftSideBearing);
    t.i16(metrics.minRightSideBearing);
    t.i16(metrics.xMaxExtent);
    t.i16(1);  // caretSlopeRise: upright
    t.i16(0);  // caretSlopeRun
    t.i16(0);  // caretOffset
    t.zeros(8);
    t.i16(0);  // metricDataFormat
    t.u16(glyphCount);
    return t.bytes;
}

// The largest stack the 'prep' program needs.
constexpr int prepStackElements = 1;

std::vector<std::uint8_t> maxpTable(const FontMetrics& metrics)
{
    TableWriter t;
    t.u32(0x00010000);  // version 1.0, for TrueType outlines
    t.u16(glyphCount);
    t.u16(static_cast<unsigned>(metrics.maxPoints));
    t.u16(static_cast<unsigned>(metrics.maxContours));
    t.u16(0);  // maxCompositePoints
    t.u16(0);  // maxCompositeContours
    t.u16(2);  // maxZones
    t.u16(0);  // maxTwilightPoints
    t.u16(0);  // maxStorage
    t.u16(0);  // maxFunctionDefs
    t.u16(0);  // maxInstructionDefs
    t.u16(prepStackElements);
    t.u16(0);  // maxSizeOfInstructions
    t.u16(0);  // maxComponentElements
    t.u16(0);  // maxComponentDepth
    return t.bytes;
}

// Code points beyond ASCII where the Spectrum has a character of its own, and its code.
constexpr std::pair<unsigned, int> spectrumCharacters[] = {{0x00A3, 96}, {0x00A9, 127}, {0x2191, 94}};

constexpr int glyphOfCode(int code) { return code - firstCharacterCode + 1; }

// The height of a character's ink, for the x-height and the cap height; zero without ink.
int inkTop(const std::vector<GlyphOutline>& glyphs, char character)
{
    const GlyphOutline& glyph = glyphs[static_cast<std::size_t>(glyphOfCode(character))];
    return glyph.contours ? glyph.yMax : 0;
}

std::vector<std::uint8_t> os2Table(const std::vector<GlyphOutline>& glyphs)
{
    TableWriter t;
    t.u16(4);        // version
    t.i16(advance);  // xAvgCharWidth: every glyph has the same advance
    t.u16(400);      // usWeightClass: regular
    t.u16(5);        // usWidthClass: medium
    t.u16(0);        // fsType: installable
    // Sub- and superscripts half the em high, the subscript one pixel below the baseline,
    // the superscript's baseline under row 3.
    for (int offset : {unit, 3 * unit}) {
        t.i16(advance / 2);
        t.i16(advance / 2);
        t.i16(0);
        t.i16(offset);
    }
    t.i16(unit);      // yStrikeoutSize: one pixel
    t.i16(3 * unit);  // yStrikeoutPosition: the bottom of row 3
    t.i16(0);         // sFamilyClass
    // PANOSE: Latin text, monospaced, everything else any.
    const std::uint8_t panose[10] = {2, 0, 0, 9, 0, 0, 0, 0, 0, 0};
    t.bytes.insert(t.bytes.end(), panose, panose + 10);
    t.u32(0x00000003);  // ulUnicodeRange1: Basic Latin, Latin-1 Supplement
    t.u32(1u << 5);     // ulUnicodeRange2: arrows (bit 37)
    t.u32(0);
    t.u32(0);
    t.tag("NONE");  // achVendID
    // REGULAR, USE_TYPO_METRICS: the line is the cell, 8 pixels.
    t.u16(0x0040 | 0x0080);
    t.u16(0x0020);                             // usFirstCharIndex
    t.u16(0x2191);                             // usLastCharIndex
    t.i16(ascender);                           // sTypoAscender
    t.i16(descender);                          // sTypoDescender
    t.i16(0);                                  // sTypoLineGap
    t.u16(ascender);                           // usWinAscent
    t.u16(static_cast<unsigned>(-descender));  // usWinDescent
    t.u32(1);                                  // ulCodePageRange1: Latin 1
    t.u32(0);
    t.i16(inkTop(glyphs, 'x'));  // sxHeight
    t.i16(inkTop(glyphs, 'H'));  // sCapHeight
    t.u16(0);                    // usDefaultChar
    t.u16(' ');                  // usBreakChar
    t.u16(0);                    // usMaxContext
    return t.bytes;
}

std::vector<std::uint8_t> hmtxTable(const std::vector<GlyphOutline>& glyphs)
{
    TableWriter t;
    for (const GlyphOutline& glyph : glyphs) {
        t.u16(advance);
        t.i16(glyph.xMin);
    }
    return t.bytes;
}

// One format 4 subtable, which both the Unicode and the Windows record point at.
std::vector<std::uint8_t> cmapTable()
{
    struct Segment {
        unsigned first, last;
        int glyph;  // of the first
    };
    std::vector<Segment> segments{{0x20, 0x7F, glyphOfCode(0x20)}};
    for (const auto& [codePoint, code] : spectrumCharacters)
        segments.push_back({codePoint, codePoint, glyphOfCode(code)});
    segments.push_back({0xFFFF, 0xFFFF, 0});  // the closing segment the format requires
    const auto segmentCount = static_cast<unsigned>(segments.size());
    const BinarySearch search = binarySearchOver(segmentCount);

    TableWriter t;
    t.u16(0);  // version
    t.u16(2);  // number of encoding records
    const unsigned subtableOffset = 4 + 2 * 8;
    t.u16(0);  // Unicode
    t.u16(3);  // BMP
    t.u32(subtableOffset);
    t.u16(3);  // Windows
    t.u16(1);  // Unicode BMP
    t.u32(subtableOffset);

    t.u16(4);
    t.u16(16 + segmentCount * 8);  // length
    t.u16(0);                      // language
    t.u16(segmentCount * 2);
    t.u16(search.power * 2);  // searchRange
    t.u16(search.log2);       // entrySelector
    t.u16((segmentCount - search.power) * 2);  // rangeShift
    for (const Segment& segment : segments)
        t.u16(segment.last);
    t.u16(0);  // reservedPad
    for (const Segment& segment : segments)
        t.u16(segment.first);
    for (const Segment& segment : segments)
        t.i16(segment.glyph - static_cast<int>(segment.first));  // idDelta, modulo 65536
    for (std::size_t i = 0; i < segments.size(); ++i)
        t.u16(0);  // idRangeOffset
    return t.bytes;
}

// UTF-16 code units, big-endian, of UTF-8 text; a byte that starts no valid sequence
// stands for U+FFFD.
std::vector<std::uint8_t> utf16BigEndian(const std::string& text)
{
    TableWriter out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        std::uint32_t codePoint = 0xFFFD;
        int taken = 1;
        if (length == 1) {
            codePoint = byte;
        } else if (length > 1 && i + static_cast<std::size_t>(length) <= text.size()) {
            std::uint32_t value = byte & (0x7Fu >> length);
            bool valid = true;
            for (int k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                valid = (next & 0xC0) == 0x80;
                value = value << 6 | (next & 0x3F);
            }
            static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= smallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                codePoint = value;
                taken = length;
            }
        }
        if (codePoint >= 0x10000) {
            out.u16(0xD800 + ((codePoint - 0x10000) >> 10));
            out.u16(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out.u16(codePoint);
        }
        i += static_cast<std::size_t>(taken);
    }
    return out.bytes;
}

std::string postScriptName(const std::string& fontName)
{
    std::string name;
    for (char c : fontName)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            name += c;
    if (name.size() > 63)  // the longest PostScript name programs take
        name.resize(63);
    return name.empty() ? "Font" : name;
}

// The Windows records in US English, which every program reads.
std::vector<std::uint8_t> nameTable(const std::string& fontName)
{
    const std::string family = fontName.empty() ? "Font" : fontName;
    const std::pair<int, std::string> names[] = {
        {1, family},           {2, "Regular"},          {3, "Rastrel: " + family},
        {4, family},           {5, "Version 1.000"},    {6, postScriptName(family)},
    };
    std::vector<std::uint8_t> strings;
    TableWriter t;
    t.u16(0);  // format
    t.u16(std::size(names));
    t.u16(6 + 12 * std::size(names));  // offset of the strings
    for (const auto& [id, text] : names) {
        const std::vector<std::uint8_t> encoded = utf16BigEndian(text);
        t.u16(3);       // Windows
        t.u16(1);       // Unicode BMP
        t.u16(0x0409);  // English, United States
        t.u16(static_cast<unsigned>(id));
        t.u16(static_cast<unsigned>(encoded.size()));
        t.u16(static_cast<unsigned>(strings.size()));
        strings.insert(strings.end(), encoded.begin(), encoded.end());
    }
    t.bytes.insert(t.bytes.end(), strings.begin(), strings.end());
    return t.bytes;
}

std::vector<std::uint8_t> postTable()
{
    TableWriter t;
    t.u32(0x00030000);  // format 3: no glyph names
    t.u32(0);           // italicAngle
    t.i16(-unit / 2);   // underlinePosition: centred in row 7
    t.i16(unit);        // underlineThickness: one pixel
    t.u32(1);           // isFixedPitch
    t.zeros(16);        // the memory hints
    return t.bytes;
}

// Grid-fitting without grey at every size: the font is meant to be drawn as pixels.
std::vector<std::uint8_t> gaspTable()
{
    TableWriter t;
    t.u16(1);       // version
    t.u16(1);       // one range
    t.u16(0xFFFF);  // up to the largest size
    t.u16(0x0001);  // GASP_GRIDFIT
    return t.bytes;
}

// FreeType auto-hints a TrueType font that has no instructions at all, moving pixel edges
// off the grid; any control value program makes it run the font's own instructions, which
// leave the outlines alone. This one switches dropout control on below 512 pixels per em
// (SCANCTRL 0x01FF, SCANTYPE 4), which cannot change a glyph at the sizes where every pixel
// edge is on the grid and keeps thin strokes at smaller sizes.
std::vector<std::uint8_t> prepTable()
{
    return {0xB8, 0x01, 0xFF,  // PUSHW[0] 511
            0x85,              // SCANCTRL
            0xB0, 0x04,        // PUSHB[0] 4
            0x8D};             // SCANTYPE
}

// The sum of the bytes as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t checksum(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t size)
{
    std::uint32_t sum = 0;
    const std::uint8_t* p = bytes.data() + from;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4)
        sum += std::uint32_t{p[i]} << 24 | std::uint32_t{p[i + 1]} << 16 | std::uint32_t{p[i + 2]} << 8 | p[i + 3];
    for (int shift = 24; i < size; ++i, shift -= 8)
        sum += std::uint32_t{p[i]} << shift;
    return sum;
}

struct Table {
    const char* tag;
    std::vector<std::uint8_t> bytes;
};

// The tables in the order the OpenType recommendations give for TrueType fonts; the
// directory lists them sorted by tag.
std::vector<std::uint8_t> assemble(std::vector<Table> tables)
{
    const auto count = static_cast<unsigned>(tables.size());
    const BinarySearch search = binarySearchOver(count);
    TableWriter font;
    font.u32(0x00010000);  // TrueType outlines
    font.u16(count);
    font.u16(search.power * 16);            // searchRange
    font.u16(search.log2);                  // entrySelector
    font.u16((count - search.power) * 16);  // rangeShift
    const std::size_t directory = font.bytes.size();
    font.zeros(16 * count);

    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&tables](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(tables[a].tag, tables[a].tag + 4, tables[b].tag, tables[b].tag + 4);
    });
    std::vector<std::size_t> offsets(count);
    std::size_t headOffset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        offsets[i] = font.bytes.size();
        if (std::string(tables[i].tag, 4) == "head")
            headOffset = offsets[i];
        font.bytes.insert(font.bytes.end(), tables[i].bytes.begin(), tables[i].bytes.end());
        font.zeros((4 - tables[i].bytes.size() % 4) % 4);
    }
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::size_t i = order[entry];
        const std::size_t at = directory + 16 * entry;
        std::copy(tables[i].tag, tables[i].tag + 4, font.bytes.begin() + static_cast<std::ptrdiff_t>(at));
        font.put32(at + 4, checksum(font.bytes, offsets[i], tables[i].bytes.size()));
        font.put32(at + 8, static_cast<std::uint32_t>(offsets[i]));
        font.put32(at + 12, static_cast<std::uint32_t>(tables[i].bytes.size()));
    }
    font.put32(headOffset + 8, 0xB1B0AFBA - checksum(font.bytes, 0, font.bytes.size()));
    return font.bytes;
}

}  // namespace

std::vector<std::uint8_t> writeTrueType(const SpectrumSet& set, const std::string& fontName)
{
    std::vector<GlyphOutline> glyphs;
    glyphs.reserve(glyphCount);
    TableWriter glyf, loca;
    glyf.bytes.reserve(64 * 1024);
    loca.bytes.reserve(4 * (glyphCount + 1));
    for (int g = 0; g < glyphCount; ++g) {
        loca.u32(static_cast<std::uint32_t>(glyf.bytes.size()));
        glyphs.push_back(appendOutline(g == 0 ? notdefRows : set.data() + (g - 1) * glyphSize, glyf));
    }
    loca.u32(static_cast<std::uint32_t>(glyf.bytes.size()));

    const FontMetrics metrics = metricsOf(glyphs);
    return assemble({{"head", headTable(metrics)},
                     {"hhea", hheaTable(metrics)},
                     {"maxp", maxpTable(metrics)},
                     {"OS/2", os2Table(glyphs)},
                     {"hmtx", hmtxTable(glyphs)},
                     {"cmap", cmapTable()},
                     {"prep", prepTable()},
                     {"loca", std::move(loca.bytes)},
                     {"glyf", std::move(glyf.bytes)},
                     {"name", nameTable(fontName)},
                     {"post", postTable()},
                     {"gasp", gaspTable()}});
}

std::string trueTypeFontName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

}  // namespace rastrel
