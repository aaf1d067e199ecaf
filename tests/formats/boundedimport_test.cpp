// Hostile files offered for import: each is made here, a few kilobytes of description, and
// read in a child process under a CPU limit whose extra memory is measured (bounded.h). Every
// one must be done within the bounds, whatever it holds: compressed files and bombs that
// libspectrum would unpack without end, tapes of millions of blocks, lying lengths.

#include <gtest/gtest.h>

#include <bzlib.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bounded.h"
#include "consolefonts.h"
#include "fontsamples.h"
#include "formats/import/importer.h"
#include "formats/import/libspectrumaccess.h"
#include "formats/import/tapebounds.h"
#include "libspectrumfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compared whole with the text the import returns, so any change to the importer's wording, even
// of punctuation, has to be made here too.
const std::string damagedTape = "Не удалось прочитать ленту: файл повреждён или записан в неизвестном виде.";
const std::string damagedSnapshot = "Не удалось прочитать снимок: файл повреждён или записан в неизвестном виде.";

// count copies of byte, packed by zlib as a zlib stream (windowBits 15) or a gzip file (31).
Bytes deflated(std::size_t count, std::uint8_t byte, int windowBits)
{
    // Level 1 with the largest memLevel, 9, trades size for speed: the packing runs outside the
    // measured child, but some cases pack 128 MiB. The windowBits value alone chooses the wrapper,
    // 15 for zlib and 15 + 16 = 31 for gzip.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const Bytes chunk(std::size_t{1} << 20, byte);
    Bytes out;
    std::uint8_t buffer[1 << 16];
    // Feeds the same 1 MiB chunk again and again, so the unpacked data is never held whole. The
    // flush turns to Z_FINISH on the pass that takes the last bytes: for a count of 1 that is the
    // first pass, for 128 MiB the 128th. A count of 0 still makes one finishing pass and gives a
    // valid empty stream.
    for (std::size_t left = count;;) {
        const std::size_t now = std::min(left, chunk.size());
        left -= now;
        stream.next_in = const_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status;
        // A full output buffer means that deflate may hold more, so it is called again until it
        // leaves room. Stopping earlier would lose packed bytes, or the stream's end and checksum
        // on the finishing pass.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        if (status == Z_STREAM_END || left == 0)
            break;
    }
    deflateEnd(&stream);
    return out;
}

// count zero bytes packed by bzip2: a few hundred bytes for hundreds of megabytes.
Bytes bzip2Zeros(std::size_t count)
{
    // Block size 1 is the smallest bzip2 has, 100 kB, and the last 0 asks for its default work
    // factor.
    bz_stream stream{};
    EXPECT_EQ(BZ2_bzCompressInit(&stream, 1, 0, 0), BZ_OK);
    Bytes chunk(std::size_t{1} << 20, 0);
    Bytes out;
    char buffer[1 << 16];
    for (std::size_t left = count;;) {
        const std::size_t now = std::min(left, chunk.size());
        left -= now;
        stream.next_in = reinterpret_cast<char*>(chunk.data());
        stream.avail_in = static_cast<unsigned>(now);
        const int action = left == 0 ? BZ_FINISH : BZ_RUN;
        int status;
        // The two actions end differently. BZ_RUN is done once the chunk is consumed, though bzip2
        // may still hold data inside, while BZ_FINISH must be repeated until BZ_STREAM_END, for
        // input used up does not mean that the last block has been written.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            status = BZ2_bzCompress(&stream, action);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (action == BZ_FINISH ? status != BZ_STREAM_END : stream.avail_in > 0);
        if (left == 0)
            break;
    }
    BZ2_bzCompressEnd(&stream);
    return out;
}

// Takes its first argument by value, so a caller that moves a buffer in has the bytes appended to
// that same storage. The loops below that add thousands of blocks rely on this: passing the buffer
// as a copy would copy everything gathered so far on each turn.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A literal passed here turns into a string that ends at its first zero byte. Signatures that
// contain one need a std::string built with an explicit length, as for the ROM chunk below.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The signature is 10 bytes: seven letters and a mark, 0x1A, then the version, 1 and 20. A case
// that fills the file to the read limit subtracts this 10.
Bytes tzx(const Bytes& blocks) { return concat(text("ZXTape!\x1a\x01\x14"), blocks); }

// A recorded tape (.csw version 2) whose pulses zlib packs: all of one sample each.
Bytes cswBomb(std::size_t pulses)
{
    Bytes csw = text("Compressed Square Wave\x1a");
    // All fields are little-endian: version 2.0, a rate of 0xAC44 = 44100 samples a second, a
    // pulse count left at 0, compression 2 (zlib over run lengths), no flags and no header
    // extension. With the 16 bytes of description the header is 23 + 13 + 16 = 52 bytes.
    csw.insert(csw.end(), {2, 0, 0x44, 0xAC, 0, 0, 0, 0, 0, 0, 2, 0, 0});
    csw.insert(csw.end(), 16, 0);
    return concat(csw, deflated(pulses, 1, 15));
}

// A .tap of tiny blocks (a flag and its checksum) up to about the read limit, then a font.
Bytes tinyBlocksThenAFont(const SpectrumSet& font)
{
    // The font block is made first because its size is held back from the loop, so that the font
    // still fits under the limit behind the tiny blocks. Each of those is a length of 2, flag 0
    // and checksum 0, 4 bytes in all, and a reader has to step over some eight million to reach
    // the font.
    const Bytes fontBlock = tapBlock(0xFF, Bytes(font.begin(), font.end()));
    Bytes tap;
    tap.reserve(maxImportBytes);
    while (tap.size() + 4 + fontBlock.size() <= maxImportBytes)
        tap.insert(tap.end(), {2, 0, 0, 0});
    return concat(tap, fontBlock);
}

// A .z80 (version 3, 128K) whose sixteen pages each unpack to 4 MB, not 16384 bytes.
Bytes z80WithPagesUnpackingTooLong()
{
    // The program counter in this header stays 0, which in the .z80 format says that a further
    // header follows. Its length, 54, marks version 3.
    Bytes z80(30, 0);
    z80.insert(z80.end(), {54, 0});
    Bytes extra(54, 0);
    extra[2] = 4;  // a 128K machine
    z80 = concat(z80, extra);
    for (std::uint8_t page = 3; page <= 18; ++page) {
        // The most 4-byte runs that the 16-bit length of a page can count: 16383 × 4 = 65532,
        // while one more would make 65536 and wrap to 0. Each run ED ED FF 00 stands for 255
        // zeros, so a page unpacks to 16383 × 255 = 4177665 bytes, and the whole file is only
        // about 1 MB.
        const std::size_t runs = 16383;
        z80.insert(z80.end(), {static_cast<std::uint8_t>(runs * 4), static_cast<std::uint8_t>(runs * 4 >> 8), page});
        for (std::size_t i = 0; i < runs; ++i)
            z80.insert(z80.end(), {0xED, 0xED, 0xFF, 0x00});
    }
    return z80;
}

// A 48K .szx whose font is at 60000, and after it a custom ROM chunk that zlib unpacks to 128 MiB.
Bytes szxWithARomBomb(const SpectrumSet& font)
{
    Snapshot snap = newSnapshot(LIBSPECTRUM_MACHINE_48, 60000 - 256);
    // The offset is counted from 0xC000, where the top 16 KiB of memory begins: 60000 - 49152 =
    // 10848, and the 768 bytes of the font end well inside that page.
    poke(snap.get(), 0, 60000 - 0xC000, font.data(), font.size());
    Bytes szx = writeSnapshot(snap.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX);
    const Bytes rom = deflated(std::size_t{128} << 20, 0, 15);
    // The chunk's length covers what follows it: 2 bytes of flags, 4 of the unpacked size and the
    // packed data. The unpacked size says 16384 while the data really unpacks to 128 MiB, so a
    // reader cannot rely on the size it is told.
    const std::size_t size = 6 + rom.size();
    szx = concat(szx, text(std::string("ROM\0", 4)));
    for (int shift = 0; shift < 32; shift += 8)
        szx.push_back(static_cast<std::uint8_t>(size >> shift));
    szx.insert(szx.end(), {1, 0, 0, 0x40, 0, 0});  // compressed, 16384 bytes said
    return concat(szx, rom);
}

// A BDF font of glyph after glyph, repeated up to about the read limit, then the letter A
// drawn as a bar in column 0.
Bytes bdfOfManyGlyphs(const std::string& glyph)
{
    const std::string header = bdfFont("8 8 0 -1", "");
    // Cuts the closing "ENDFONT\n", 8 characters, so that more glyphs can follow. It returns at
    // the end of the last glyph, whose room the loop keeps free; without it the font would read as
    // cut short.
    std::string text = header.substr(0, header.size() - 8);
    const std::string last = bdfGlyph(65, "1 8 0 -1", {"80", "80", "80", "80", "80", "80", "80", "80"}) + "ENDFONT\n";
    text.reserve(maxImportBytes);
    while (text.size() + glyph.size() + last.size() <= maxImportBytes)
        text += glyph;
    return bytesOfText(text + last);
}

// The A of bdfOfManyGlyphs.
SpectrumSet barA()
{
    SpectrumSet set{};
    // Glyphs start at code 32 with 8 bytes each, so A, 65, is glyph 33 and fills bytes 264 to 271.
    // The value 0x80 is the leftmost pixel of a row.
    std::fill_n(set.begin() + 33 * 8, 8, 0x80);
    return set;
}

// One file and what must come of it under each of its names. The bytes come from a function, so a
// file of many megabytes exists only while its own case runs. The sets are compared only when the
// import succeeds, so a case that expects an error leaves them empty.
struct Case {
    std::string what;
    std::function<Bytes()> make;
    std::vector<std::string> names;
    std::string error;                 // empty when sets come in
    std::vector<SpectrumSet> sets{};  // those that come in
};

}  // namespace

// Each file is built once in this process and then read in a fresh bounded run for each name. A
// case passes only if the cost is within bounds and the outcome is exactly the one listed.
TEST(BoundedImport, NoFileCostsMoreThanItsBoundsWhateverItHolds)
{
    const SpectrumSet font = realFonts()[0];
    // Only the first four bytes are bzip2's; the rest is filler that does not unpack, so the file
    // has to be recognised by its signature alone.
    const Bytes bz = concat(text("BZh9"), Bytes(4096, 0x5A));
    const Bytes tape = programTape({font});
    // The same bytes go in under each extension and under none, and must give the same answer:
    // neither the name nor its lack may lead compressed data past the check.
    const std::vector<std::string> everyName = {"font.tap", "font.tzx", "font.csw", "font.z80", "font.sna",
                                                "font.szx", "font.ch8", "font.tap.bz2", "font"};
    const std::vector<Case> cases = {
        {"the three bytes BZh (libspectrum looped for ever)", [] { return text("BZh"); }, everyName,
         compressedFileMessage},
        {"a file that starts with BZh9 (libspectrum aborted)", [&] { return bz; }, everyName, compressedFileMessage},
        {"a bzip2 of 256 MiB of zeros", [] { return bzip2Zeros(std::size_t{256} << 20); }, everyName,
         compressedFileMessage},
        {"a tape in gzip", [&] { return deflated(1, 0, 31); }, everyName, compressedFileMessage},
        {"a gzip of 128 MiB of zeros", [] { return deflated(std::size_t{128} << 20, 0, 31); }, everyName,
         compressedFileMessage},
        {"a zip file", [] { return concat(text("PK\x03\x04"), Bytes(100, 0)); }, {"font.tap", "font"},
         compressedFileMessage},
        {"a recording whose pulses unpack to 128 MiB", [] { return cswBomb(std::size_t{128} << 20); },
         {"font.csw", "font"}, tapeTooLargeMessage()},
        {"32 MiB of zeros", [] { return Bytes(maxImportBytes, 0); }, {"font.tap"},
         "На ленте нет ни одного блока данных длиной 768 байт или кратной 768: наборов символов на ней нет."},
        {"a .tap of eight million tiny blocks, then a font", [&] { return tinyBlocksThenAFont(font); },
         {"font.tap", "font"}, "", {font}},
        {"a plain recording of 33 million one-sample pulses",
         [] {
             Bytes csw = text("Compressed Square Wave\x1a");
             // The version 1 header is 23 + 9 = 32 bytes, and after it each byte 1 is a pulse of
             // one sample.
             csw.insert(csw.end(), {1, 1, 0x44, 0xAC, 1, 0, 0, 0, 0});
             return concat(csw, Bytes(maxImportBytes - csw.size(), 1));
         },
         {"font.csw"}, tapeTooLargeMessage()},
        {"a plain recording of 16 million one-sample pulses",
         [] {
             Bytes csw = text("Compressed Square Wave\x1a");
             csw.insert(csw.end(), {1, 1, 0x44, 0xAC, 1, 0, 0, 0, 0});
             // Exactly maxTapeCost pulses, so the edge itself is tested: this recording is still
             // read through and found to hold no font, where the longer one above is refused as
             // too large.
             return concat(csw, Bytes(maxTapeCost, 1));
         },
         {"font.csw"},
         "На ленте нет ни одного блока данных длиной 768 байт или кратной 768: наборов символов на ней нет."},
        {"a .tap of 43000 one-set blocks",
         [&] {
             const Bytes block = tapBlock(0xFF, Bytes(font.begin(), font.end()));
             Bytes tap;
             while (tap.size() + block.size() <= maxImportBytes)
                 tap = concat(std::move(tap), block);
             return tap;
         },
         {"font.tap"},
         "На ленте больше 4096 наборов символов в блоках длиной 768 байт или кратной 768: столько наборов на "
         "лентах со шрифтами не бывает, и выбрать из них нельзя."},
        {"a .tzx of 12000 one-set blocks",
         [&] {
             // Block 0x10 is an ID and a pause of two bytes, here 0, followed by the length, flag,
             // data and checksum just as a .tap lays them out, so a .tap block can be used as it
             // is.
             const Bytes block = concat({0x10, 0, 0}, tapBlock(0xFF, Bytes(font.begin(), font.end())));
             Bytes blocks;
             for (int i = 0; i < 12000; ++i)
                 blocks = concat(std::move(blocks), block);
             return tzx(blocks);
         },
         {"font.tzx"},
         "На ленте больше 4096 наборов символов в блоках длиной 768 байт или кратной 768: столько наборов на "
         "лентах со шрифтами не бывает, и выбрать из них нельзя."},
        {"a .pzx of 16 million browse strings",
         [] {
             Bytes pzx = {'P', 'Z', 'X', 'T', 2, 0, 0, 0, 1, 0, 'B', 'R', 'W', 'S'};
             // The 4 subtracted bytes are the length field written next, so the finished file is
             // exactly maxImportBytes long. The length must be taken before the loop below makes
             // the header grow.
             const std::size_t length = maxImportBytes - pzx.size() - 4;
             for (int shift = 0; shift < 32; shift += 8)
                 pzx.push_back(static_cast<std::uint8_t>(length >> shift));
             return concat(pzx, Bytes(length, 0));
         },
         {"font.pzx"},
         "На ленте нет ни одного блока данных длиной 768 байт или кратной 768: наборов символов на ней нет."},
        {"a .pzx of 16 million pulses",
         [] {
             Bytes pzx = {'P', 'Z', 'X', 'T', 2, 0, 0, 0, 1, 0, 'P', 'U', 'L', 'S'};
             const std::size_t length = maxImportBytes - pzx.size() - 4;
             for (int shift = 0; shift < 32; shift += 8)
                 pzx.push_back(static_cast<std::uint8_t>(length >> shift));
             // Every two bytes form the word 0x0101, whose top bit is clear, so each is a pulse of
             // its own and not a repeat count: about 16.7 million of them.
             return concat(pzx, Bytes(length, 1));
         },
         {"font.pzx"}, tapeTooLargeMessage()},
        {"a .tzx of 32 million one-byte blocks", [] { return tzx(Bytes(maxImportBytes - 10, 0x22)); },
         {"font.tzx"}, tapeTooLargeMessage()},
        {"a .tzx of pure tones of 65535 pulses each",
         [] {
             Bytes blocks;
             for (int i = 0; i < 30000; ++i)
                 blocks.insert(blocks.end(), {0x12, 0x78, 0x08, 0xFF, 0xFF});
             return tzx(blocks);
         },
         {"font.tzx"},
         "На ленте нет ни одного блока данных длиной 768 байт или кратной 768: наборов символов на ней нет."},
        {"a .tzx loop of 65535 tones",
         [&] {
             // Block 0x24 opens a loop of 65535 turns, 0x12 is a tone of 65535 pulses and 0x25
             // closes the loop: over four thousand million pulses if played out. The font lies
             // after the loop and must still be found.
             Bytes blocks = {0x24, 0xFF, 0xFF, 0x12, 0x78, 0x08, 0xFF, 0xFF, 0x25};
             blocks.push_back(0x10);
             const Bytes data = tapBlock(0xFF, Bytes(font.begin(), font.end()));
             blocks.insert(blocks.end(), {0xE8, 0x03});
             return tzx(concat(blocks, data));
         },
         {"font.tzx"}, "", {font}},
        {"a .tzx data block longer than the file", [] { return tzx({0x10, 0xE8, 0x03, 0xFF, 0xFF, 0xFF, 0x00}); },
         {"font.tzx"}, damagedTape},
        {"a .tzx generalised block declaring four billion symbols",
         [] {
             Bytes block = {0x19, 14 + 4, 0, 0, 0, 0, 0};
             // The 18 bytes declared are 14 of fixed fields and 4 more. The four FF bytes are the
             // count of data symbols, 4294967295, and the two 2s promise two symbols of up to two
             // pulses, a table of 2 × (1 + 2 × 2) = 10 bytes, of which only 4 are there.
             block.insert(block.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 2, 0, 0, 0, 0});
             return tzx(block);
         },
         {"font.tzx"}, damagedTape},
        {"a .z80 whose pages unpack to 4 MB each", z80WithPagesUnpackingTooLong, {"font.z80"}, damagedSnapshot},
        {"a .szx with a custom ROM that unpacks to 128 MiB", [&] { return szxWithARomBomb(font); },
         {"font.szx", "font"}, "", {font}},
        {"a BDF of 600000 glyphs of other codes",
         [] { return bdfOfManyGlyphs("STARTCHAR\nENCODING 999\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"); }, {"font.bdf", "font"},
         "", {barA()}},
        {"a BDF glyph of 4 million × 8 pixels",
         [] {
             // Four pixels to a digit make 4194304 / 4 = 1048576 digits a row, and the row holds
             // two more. Only its first pixel is set, so the 8 × 8 cell shows the bar in column 0
             // and the rest lies outside it.
             const std::string row = "80" + std::string(std::size_t{1} << 20, '0') + "\n";
             std::string glyph = "STARTCHAR\nENCODING 65\nBBX 4194304 8 0 -1\nBITMAP\n";
             for (int i = 0; i < 8; ++i)
                 glyph += row;
             return bytesOfText(bdfFont("8 8 0 -1", glyph + "ENDCHAR\n"));
         },
         {"font.bdf"}, "", {barA()}},
        {"a BDF glyph of a billion rows, cut short",
         [] {
             std::string text = bdfFont("8 8 0 -1", "STARTCHAR\nENCODING 65\nBBX 8 1000000000 0 0\nBITMAP\n");
             text.resize(text.size() - 8);
             text.reserve(maxImportBytes);
             while (text.size() + 3 <= maxImportBytes)
                 text += "FF\n";
             return bytesOfText(text);
         },
         {"font.bdf"}, "Шрифт BDF обрезан: в нём нет последней строки ENDFONT."},
        {"a BDF of one line of 32 MiB", [] { return bytesOfText("STARTFONT 2.1 " + std::string(maxImportBytes - 14, 'x')); },
         {"font.bdf", "font"}, "Шрифт BDF обрезан: в нём нет последней строки ENDFONT."},
        {"a PSF 2 of four million glyphs",
         [] { return psf2Font(4000000, 8, 8, Bytes(std::size_t{4000000} * 8, 0x81)); }, {"font.psf", "font"}, "",
         {[] {
             SpectrumSet set;
             set.fill(0x81);
             return set;
         }()}},
        {"a PSF 2 whose table of 32 MiB is all sequences",
         [] { return psf2Font(256, 8, 8, Bytes(256 * 8, 0), Bytes(maxImportBytes - 32 - 2048, 0xFE)); },
         {"font.psf", "font"}, "В шрифте PSF нет ни одного символа с кодом от 32 до 127."},
        {"a PSF 1 whose table of 32 MiB never ends a glyph",
         [] {
             Bytes psf = psf1Font(512, 8, Bytes(512 * 8, 0));
             // Flag 1 keeps the 512 glyphs and flag 2 announces a table, which psf1Font left out
             // as it was given no entries. The filler then reads as words 0x4141, never the FFFF
             // that ends a glyph's entry.
             psf[2] = 3;
             psf.resize(maxImportBytes, 0x41);
             return psf;
         },
         {"font.psf"}, "Шрифт PSF обрезан: его таблица Юникода не доходит до последнего символа."},
        {"a recording of a font packed by zlib, as libspectrum writes it",
         [&] { return convertedTap(tape, LIBSPECTRUM_ID_TAPE_CSW); }, {"font.csw"}, "", {font}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = c.make();
        // A larger file would run into the read limit and say nothing about the case itself.
        ASSERT_LE(bytes.size(), maxImportBytes) << c.what;
        for (const std::string& name : c.names) {
            // Only text comes back from the child, so the sets are compared there: an empty string
            // means that the expected ones came in, "other sets" that different ones did, and
            // anything else is the importer's error.
            const BoundedRun run = runBounded([&] {
                const ImportResult read = importSets(bytes, name, nullptr);
                if (!read.ok())
                    return read.error;
                return read.sets == c.sets ? std::string() : std::string("other sets");
            });
            const std::string what = c.what + " named " + name;
            expectWithinBounds(run, what);
            EXPECT_EQ(run.text, c.error) << what;
            std::printf("%-70s %6.3f s %7ld KiB, %zu bytes\n", what.c_str(), run.cpuSeconds, run.extraKiB,
                        bytes.size());
        }
    }
}
