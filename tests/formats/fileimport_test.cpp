#include <gtest/gtest.h>

#include "consolefonts.h"
#include "fontsamples.h"
#include "formats/export/bdfexport.h"
#include "formats/export/eightbitexport.h"
#include "formats/export/fzxexport.h"
#include "formats/export/pictureexport.h"
#include "formats/export/psfexport.h"
#include "formats/glyfile.h"
#include "formats/import/bdfimport.h"
#include "formats/import/eightbitimport.h"
#include "formats/import/filekind.h"
#include "formats/import/fzximport.h"
#include "formats/import/importer.h"
#include "formats/import/psfimport.h"
#include "formats/import/rawimport.h"
#include "formats/import/tapeimport.h"
#include "formats/tapeimage.h"
#include "libspectrumfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Eight bytes with no zero among them, so building the string from a plain literal keeps them all.
// fakeDecode compares exactly 8 bytes against it and reads the width and height at 8 and 9.
const std::string pngSignature = "\x89PNG\r\n\x1a\n";

// Stands in for QImage: a "PNG" here is the signature and then the width and the height
// in one byte each, times 8; the picture shows the real fonts when it is 128 × 144.
std::optional<PixelImage> fakeDecode(const std::vector<std::uint8_t>& bytes)
{
    // The size is tested first, so taking the first 8 bytes can't run past the end of a shorter
    // file. Exactly 10 bytes are accepted: the broken.png case, the signature and one byte more,
    // stops here and makes the import report an unreadable picture.
    if (bytes.size() != pngSignature.size() + 2 || std::string(bytes.begin(), bytes.begin() + 8) != pngSignature)
        return std::nullopt;
    // A byte each gives sizes from 0 to 2040 in steps of 8.
    const int width = bytes[8] * 8, height = bytes[9] * 8;
    // 16 × 18 cells of 8 × 8 pixels are 288 glyphs, three sets of 96. Another size gets a picture
    // without the fonts, which is enough for tests that look at the size alone.
    if (width == 128 && height == 144)
        return writePictureSets(realFonts());
    // Each pixel is 0xFFFFFFFF. The cast comes before the product, so the pixel count is computed
    // as std::size_t.
    return argbPicture(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, ~0u));
}

// The inverse of fakeDecode's size bytes: 120 is stored as 15 and read back as 120. Both sizes
// must be multiples of 8 no greater than 2040; 100 would be stored as 12 and come back as 96, and
// 2048 would wrap to 0.
std::vector<std::uint8_t> fakePng(int width, int height)
{
    // Characters above 127 become the same byte value, so the leading \x89 is stored as 0x89
    // whether char is signed or not.
    std::vector<std::uint8_t> bytes(pngSignature.begin(), pngSignature.end());
    bytes.push_back(static_cast<std::uint8_t>(width / 8));
    bytes.push_back(static_cast<std::uint8_t>(height / 8));
    return bytes;
}

// A literal passed here first becomes a std::string, which ends at the first zero byte. Files that
// need zeros add them afterwards, by resize or by joining a list of bytes, as the gzip cases do.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The first part is taken by value and extended, so a caller's vector such as raw stays as it was
// and can serve in several cases.
std::vector<std::uint8_t> joined(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}


// A 48K snapshot whose font starts 256 bytes above chars, since the Spectrum's CHARS points 32
// glyphs of 8 bytes below the space: 0xEF00 puts the font at 0xF000.
std::vector<std::uint8_t> snapshotFile(unsigned chars, const SpectrumSet& font, libspectrum_id_t format)
{
    Snapshot snap = newSnapshot(LIBSPECTRUM_MACHINE_48, chars);
    // The font is written when all its 768 bytes lie in RAM, 0x4000 to 0xFFFF. The refused
    // snapshots rely on the other branch: 15360 leads to 15616, in the ROM, and 0xFE00 leads to
    // 0xFF00, where only 256 bytes are left. For those the font argument is ignored.
    if (chars + 256 >= 0x4000 && chars + 256 + 768 <= 0x10000)
        for (unsigned i = 0; i < font.size(); ++i) {
            // On a 48K machine pages 5, 2 and 0 lie at 0x4000, 0x8000 and 0xC000. Address 0xF000
            // is thus offset 0x3000 of page 0, and 0xA000 offset 0x2000 of page 2. Going byte by
            // byte lets a font cross from one page into the next.
            const unsigned a = chars + 256 + i;
            poke(snap.get(), a < 0x8000 ? 5 : a < 0xC000 ? 2 : 0, a % 0x4000, &font[i], 1);
        }
    return writeSnapshot(snap.get(), format);
}

// The 128-byte header that +3DOS puts before a file, here for a body of exactly one set. A body of
// another length would contradict the length stored in it.
std::vector<std::uint8_t> plus3Header()
{
    std::vector<std::uint8_t> header = bytesOf("PLUS3DOS\x1a\x01");
    header.resize(128, 0);
    // The length counts the header too: 896, or 0x380, goes in low byte first as 0x80, 0x03. The
    // two higher bytes of the field stay 0 from the resize.
    const std::uint32_t length = 128 + 768;
    header[11] = length & 0xFF;
    header[12] = length >> 8;
    unsigned sum = 0;
    // The checksum in byte 127 is the sum of the 127 bytes before it modulo 256, so it has to be
    // computed after the length is in place. Here the sum is 763, which leaves 251.
    for (int i = 0; i < 127; ++i)
        sum += header[i];
    header[127] = static_cast<std::uint8_t>(sum);
    return header;
}

// The font file of the sets, and the same file as another program might leave it: a pixel
// of the space stored as 2 and a byte more at the end.
std::vector<std::uint8_t> fontFile(const std::vector<SpectrumSet>& sets, bool untidy = false)
{
    // The font must be resized to the number of sets before they are unpacked into it one by one.
    const auto font = std::make_unique<Font>();
    font->resize(static_cast<int>(sets.size()));
    for (std::size_t s = 0; s < sets.size(); ++s)
        unpackSet(sets[s], font->set(static_cast<int>(s)));
    std::vector<std::uint8_t> bytes = encodeFontFile(*font);
    if (untidy) {
        // The 1 steps over the byte in front of the pixels. The fonts.gly case of
        // EachKindReachesItsReader expects the original sets back from such a file, so neither the
        // 2 nor the extra byte may show in the import.
        bytes[1 + 5] = 2;
        bytes.push_back(0);
    }
    return bytes;
}

// A PSF 1 font of the set in glyphs 32..127 of 256, without a table.
std::vector<std::uint8_t> psf1Of(const SpectrumSet& set)
{
    // Glyph 32 starts at byte 256, so the 768 bytes of the set fill 256 to 1023 and the other 160
    // glyphs stay blank.
    std::vector<std::uint8_t> glyphs(256 * 8, 0);
    std::copy(set.begin(), set.end(), glyphs.begin() + 32 * 8);
    return psf1Font(256, 8, glyphs);
}

}  // namespace

// Calls the detector alone and reads no sets, so a row may hold bytes that the reader of the
// expected kind would refuse, such as 767 bytes called .ch8.
TEST(FileKind, TheContentsDecideAndTheExtensionOnlyBreaksTies)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const std::vector<std::uint8_t> raw = concatenated({fonts[0]});
    const std::vector<std::uint8_t> tap = programTape({fonts[0]});
    const std::vector<std::uint8_t> szx = snapshotFile(0xEF00, fonts[0], LIBSPECTRUM_ID_SNAPSHOT_SZX);
    const std::vector<std::uint8_t> sna = snapshotFile(0xEF00, fonts[0], LIBSPECTRUM_ID_SNAPSHOT_SNA);
    // A BMP is made of its two letters, the rest of a 14-byte file header and then the size of the
    // next header, 40, low byte first.
    std::vector<std::uint8_t> bmp = bytesOf("BM");
    bmp.resize(14, 0);
    bmp.insert(bmp.end(), {40, 0, 0, 0});
    bmp.resize(1000, 0);
    // The same two letters, but bytes 14 to 17 are rows of glyphs instead of the number 40, so the
    // letters alone must not make a picture of it.
    std::vector<std::uint8_t> notBmp = raw;
    notBmp[0] = 'B';
    notBmp[1] = 'M';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* name;
        FileKind kind;
    };
    // Plain raw sets carry no sign, so the same bytes change kind with the name: raw as .ch8,
    // snapshot as .z80, bdf as .BDF, psf as .psfu, fzx as .fzx. Where there is a sign, such as a
    // +3DOS header or a tape signature, it outweighs the name.
    const Case cases[] = {
        {"a raw font", raw, "bones.ch8", FileKind::raw},
        {"a raw font without an extension", raw, "bones", FileKind::raw},
        {"a raw font called .z80: no sure sign either way", raw, "bones.z80", FileKind::snapshot},
        {"a +3DOS file called .tap", joined(plus3Header(), raw), "FONT.TAP", FileKind::raw},
        {"the program's tape called .bin", tap, "font.bin", FileKind::tape},
        {"a .tzx called .ch8", convertedTap(tap, LIBSPECTRUM_ID_TAPE_TZX), "font.ch8", FileKind::tape},
        {"a .csw without an extension", convertedTap(tap, LIBSPECTRUM_ID_TAPE_CSW), "font", FileKind::tape},
        {"a .szx called .bin", szx, "game.bin", FileKind::snapshot},
        {"a .sna without an extension", sna, "game", FileKind::snapshot},
        {"a .z80", snapshotFile(0xEF00, fonts[0], LIBSPECTRUM_ID_SNAPSHOT_Z80), "GAME.Z80", FileKind::snapshot},
        {"a PNG called .ch8", fakePng(128, 48), "font.ch8", FileKind::picture},
        {"a GIF", joined(bytesOf("GIF89a"), raw), "font", FileKind::picture},
        {"a BMP", bmp, "font.dat", FileKind::picture},
        {"a raw font starting with BM", notBmp, "font", FileKind::raw},
        {"a font file", fontFile(fonts), "fonts.gly", FileKind::fontFile},
        {"a font file called .ch8", fontFile(fonts), "fonts.ch8", FileKind::fontFile},
        {"a font file without an extension", fontFile({fonts[0]}), "fonts", FileKind::fontFile},
        {"an untidy font file", fontFile(fonts, true), "fonts.GLY", FileKind::fontFile},
        {"an untidy font file called .bin", fontFile(fonts, true), "fonts.bin", FileKind::raw},
        {"a font file cut short, called .gly", std::vector<std::uint8_t>(6144, 0), "fonts.gly", FileKind::raw},
        {"767 bytes called .ch8", std::vector<std::uint8_t>(767), "font.ch8", FileKind::raw},
        {"767 bytes", std::vector<std::uint8_t>(767), "font", FileKind::unknown},
        {"text", bytesOf("Hello, Spectrum!\n"), "notes.txt", FileKind::unknown},
        // Text of a whole number of sets, as a BASIC listing may be: no raw sets unless named so.
        {"text of 768 bytes", std::vector<std::uint8_t>(768, 'x'), "font.bas", FileKind::unknown},
        {"text of 1536 bytes in lines", [] { std::vector<std::uint8_t> b(1536, '1'); b[9] = '\r', b[10] = '\n', b[20] = '\t'; return b; }(),
         "font", FileKind::unknown},
        {"text of 768 bytes called .ch8", std::vector<std::uint8_t>(768, 'x'), "font.ch8", FileKind::raw},
        {"768 bytes of text but for one", [] { std::vector<std::uint8_t> b(768, 'x'); b[700] = 0; return b; }(), "font",
         FileKind::raw},
        {"bzip2 called .tap", joined(bytesOf("BZh9"), raw), "font.tap", FileKind::compressed},
        {"three bytes BZh called .ch8", bytesOf("BZh"), "font.ch8", FileKind::compressed},
        {"gzip without an extension", joined({0x1F, 0x8B, 8, 0}, raw), "font", FileKind::compressed},
        {"zip called .z80", joined(bytesOf("PK\x03\x04"), raw), "game.z80", FileKind::compressed},
        {"a raw font called .tap.gz", raw, "font.tap.gz", FileKind::raw},
        {"a BDF font called .ch8", bytesOfText(writeBdfSet(fonts[0], "font.bdf")), "font.ch8", FileKind::bdf},
        {"a PSF 2 font called .bin", writePsfSet(fonts[0]), "font.bin", FileKind::psf},
        {"a PSF 1 font called .tap", psf1Of(fonts[0]), "font.tap", FileKind::psf},
        {"a raw font called .bdf", raw, "font.BDF", FileKind::bdf},
        {"a raw font called .psfu", raw, "font.psfu", FileKind::psf},
        {"an FZX font called .ch8", writeFzxSet(fonts[1], FzxSpacing::proportional), "font.ch8", FileKind::fzx},
        {"a raw font called .fzx", raw, "font.fzx", FileKind::fzx},
        {"a raw font starting with the PSF 1 signature",
         [&] { auto b = raw; b[0] = 0x36, b[1] = 0x04; return b; }(), "font.ch8", FileKind::raw},
        {"a PSF 1 font with a byte too many", joined(psf1Of(fonts[0]), {0}), "font", FileKind::unknown},
        {"empty", {}, "font.ch8", FileKind::unknown},
    };
    // Several rows share a file name, so a failure is reported by its description.
    for (const Case& c : cases)
        EXPECT_EQ(detectFileKind(c.bytes, c.name), c.kind) << c.what;
}

// Each reader that knows its files by their contents turns away the file of every other
// format, and the contents tell every such file apart under any other format's name. Raw
// sets and .z80 snapshots carry no sign of their own (the raw reader takes any 768 × n
// bytes, the snapshot reader reads what is no .szx or .sna as a .z80), so they are only fed.
TEST(FileKind, EveryReaderTurnsAwayEveryOtherFormatsFile)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const std::vector<std::uint8_t> tap = programTape({fonts[1]});
    // The name serves twice: as the file's own name for importSets and as a misleading name for
    // the files of the other formats.
    struct Format {
        const char* name;
        FileKind kind;
        std::vector<std::uint8_t> bytes;
    };
    const Format formats[] = {
        {"font.ch8", FileKind::raw, concatenated({fonts[0]})},
        {"font.bin", FileKind::raw, joined(plus3Header(), concatenated({fonts[0]}))},
        {"font.tap", FileKind::tape, tap},
        {"font.tzx", FileKind::tape, convertedTap(tap, LIBSPECTRUM_ID_TAPE_TZX)},
        {"font.csw", FileKind::tape, convertedTap(tap, LIBSPECTRUM_ID_TAPE_CSW)},
        {"game.sna", FileKind::snapshot, snapshotFile(0xEF00, fonts[2], LIBSPECTRUM_ID_SNAPSHOT_SNA)},
        {"game.z80", FileKind::snapshot, snapshotFile(0xEF00, fonts[2], LIBSPECTRUM_ID_SNAPSHOT_Z80)},
        {"game.szx", FileKind::snapshot, snapshotFile(0xEF00, fonts[2], LIBSPECTRUM_ID_SNAPSHOT_SZX)},
        {"font.png", FileKind::picture, fakePng(128, 48)},
        {"font.gly", FileKind::fontFile, fontFile({fonts[0]})},
        {"font.bdf", FileKind::bdf, bytesOfText(writeBdfSet(fonts[0], "font.bdf"))},
        {"font.psf", FileKind::psf, writePsfSet(fonts[0])},
        {"font.psfu", FileKind::psf, psf1Of(fonts[0])},
        {"font.fzx", FileKind::fzx, writeFzxSet(fonts[0], FzxSpacing::fixed)},
        {"thin.fzx", FileKind::fzx, writeFzxSet(fonts[2], FzxSpacing::proportional)},
        {"font.tap.gz", FileKind::compressed, joined({0x1F, 0x8B, 8, 0}, tap)},
        {"font.64c", FileKind::commodore64, writeEightBitSet(fonts[0], EightBitMachine::commodore64, true)},
        {"charset.bin", FileKind::commodore64, writeEightBitSet(fonts[0], EightBitMachine::commodore64)},
        {"font.fnt", FileKind::atari, writeEightBitSet(fonts[0], EightBitMachine::atari)},
        {"font.alf", FileKind::msx, writeEightBitSet(fonts[0], EightBitMachine::msx)},
    };
    // The charsets of the Commodore 64, Atari and MSX are told by their size and name alone.
    const auto signless = [](const Format& format) {
        // Two files are picked by name because their kinds also have files with a sign: the +3DOS
        // file is raw too, and .sna and .szx are snapshots too. Excluding those kinds whole would
        // drop these from the check below.
        return std::string(format.name) == "font.ch8" || std::string(format.name) == "game.z80" ||
               format.kind == FileKind::commodore64 || format.kind == FileKind::atari || format.kind == FileKind::msx;
    };
    // 2048 bytes are a Commodore 64 charset or an MSX one, which both readers take.
    const auto twoKilobytes = [](FileKind kind) { return kind == FileKind::commodore64 || kind == FileKind::msx; };
    for (const Format& file : formats) {
        SCOPED_TRACE(file.name);
        if (!signless(file)) {
            // The file's own name is among them, so the right name is tested along with the wrong
            // ones.
            for (const Format& other : formats)
                EXPECT_EQ(detectFileKind(file.bytes, other.name), file.kind) << "named " << other.name;
        }
        // All seven readers run on the file here, whatever its kind, and the loop below only looks
        // at their results.
        const struct {
            FileKind kind;
            ImportResult read;
        } readers[] = {
            {FileKind::tape, readTapeSets(file.bytes)},
            {FileKind::bdf, readBdfSets(file.bytes)},
            {FileKind::psf, readPsfSets(file.bytes)},
            {FileKind::fzx, readFzxSets(file.bytes)},
            {FileKind::commodore64, readEightBitSet(file.bytes, EightBitMachine::commodore64)},
            {FileKind::atari, readEightBitSet(file.bytes, EightBitMachine::atari)},
            {FileKind::msx, readEightBitSet(file.bytes, EightBitMachine::msx)},
        };
        // A reader must succeed on its own kind and fail on the rest. The one exception is a
        // charset of exactly 2048 bytes: charset.bin and font.alf are taken by both the Commodore
        // and the MSX reader, while font.64c, with 2050 bytes because of its load address, is
        // taken by the Commodore one alone.
        for (const auto& reader : readers)
            EXPECT_EQ(reader.read.ok(), reader.kind == file.kind || (file.bytes.size() == 2048 && twoKilobytes(reader.kind) &&
                                                                     twoKilobytes(file.kind)))
                << "the reader of kind " << static_cast<int>(reader.kind);
        // The +3DOS file has 896 bytes, no multiple of 768, and is accepted for its header, hence
        // the test of the kind. The test of the size allows for a file of another format that
        // happens to be whole sets long.
        const ImportResult raw = readRawSets(file.bytes);
        EXPECT_EQ(raw.ok(), file.kind == FileKind::raw || file.bytes.size() % 768 == 0);
        // Under its own name each file must import, except the gzip one. This is also where the
        // .z80 file, left out of the name check, gets read.
        const ImportResult imported = importSets(file.bytes, file.name, fakeDecode);
        EXPECT_EQ(imported.ok(), file.kind != FileKind::compressed) << imported.error;
    }
}

// Goes through importSets, so it covers detection, the choice of reader and the reading at once.
// Comparing whole vectors also checks the number of sets and their order.
TEST(FileImport, EachKindReachesItsReader)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<SpectrumSet> sets;
    };
    // 0x9F00 puts the font at 0xA000, in page 2, where the snapshots of the tests above have it in
    // page 0. The name fonts.ch8 comes twice, with raw sets and with a font file, and both must
    // give the same sets.
    const Case cases[] = {
        {"fonts.ch8", concatenated(fonts), fonts},
        {"fonts.tap", programTape(fonts), fonts},
        {"game.szx", snapshotFile(0x9F00, fonts[2], LIBSPECTRUM_ID_SNAPSHOT_SZX), {fonts[2]}},
        {"fonts.png", fakePng(128, 144), fonts},
        {"fonts.gly", fontFile(fonts, true), fonts},  // the stray pixel is clear, as in every export
        {"fonts.ch8", fontFile(fonts), fonts},
    };
    for (const Case& c : cases) {
        const ImportResult read = importSets(c.bytes, c.name, fakeDecode);
        EXPECT_TRUE(read.ok()) << c.name << ": " << read.error;
        EXPECT_EQ(read.sets, c.sets) << c.name;
    }
}

TEST(FileImport, RefusesWithAReason)
{
    // A header block of 17 bytes and a data block of 6000, which is 7 × 768 and 624 more: the tape
    // reads well, but no block has the length of a font.
    const std::vector<std::uint8_t> noFont =
        joined(tapBlock(0x00, std::vector<std::uint8_t>(17, 0x20)), tapBlock(0xFF, std::vector<std::uint8_t>(6000)));
    // One set more than the 64 a font holds, all in one block: 49920 bytes, which still fits the
    // 16-bit block length of a .tap.
    const std::vector<std::uint8_t> tooLong = tapBlock(0xFF, concatenated(patternSets(65)));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;  // a part of the error
    };
    // The broken .sna has the right length for a 48K one, 27 + 49152 bytes, so its size alone
    // doesn't give it away. The two pictures of wrong size do decode, and are refused for 120 not
    // being 128 and for 104 not being a multiple of the 48 rows of a set. The numbers in the
    // messages also exercise the Russian plural forms: 48 точек, but 104 точки.
    const Case cases[] = {
        {"empty.ch8", {}, "Файл пуст."},
        {"short.ch8", std::vector<std::uint8_t>(767), "767 байт, а это не кратно 768"},
        {"long.bin", std::vector<std::uint8_t>(769), "769 байт, а это не кратно 768"},
        {"many.ch8", std::vector<std::uint8_t>(65 * 768), "Наборов символов в файле: 65, а шрифт вмещает не больше 64."},
        {"many.tap", tooLong, "Наборов символов на ленте: 65"},
        {"game.tap", noFont, "На ленте нет ни одного блока данных длиной 768 байт или кратной 768"},
        {"broken.tzx", bytesOf("ZXTape!\x1a\x01\x14\x99"), "Не удалось прочитать ленту"},
        // libspectrum takes this for a damaged Warajevo tape, whose reader leaves the tape to be
        // freed twice: the Warajevo format is not handed to it.
        {"warajevo.tap", joined(std::vector<std::uint8_t>(6, 0), joined(std::vector<std::uint8_t>(21, 0xFF), {0, 0})),
         "Не удалось прочитать ленту"},
        {"rom.z80", snapshotFile(15360, {}, LIBSPECTRUM_ID_SNAPSHOT_Z80), "собственным шрифтом Спектрума из ПЗУ"},
        {"top.szx", snapshotFile(0xFE00, {}, LIBSPECTRUM_ID_SNAPSHOT_SZX), "65535"},
        {"broken.sna", std::vector<std::uint8_t>(49179, 0xFF), "Не удалось прочитать снимок"},
        {"small.png", fakePng(120, 48), "Картинка 120 × 48 точек не подходит"},
        {"tall.png", fakePng(128, 104), "Картинка 128 × 104 точки не подходит"},
        {"broken.png", bytesOf("\x89PNG\r\n\x1a\n?"), "Не удалось прочитать картинку"},
        {"notes.txt", bytesOf("Hello, Spectrum!\n"), "Подходят наборы символов по 768 байт"},
    };
    for (const Case& c : cases) {
        const ImportResult read = importSets(c.bytes, c.name, fakeDecode);
        EXPECT_TRUE(read.sets.empty()) << c.name;
        // Only a part of the message is looked for, so the wording around it may change. The error
        // found is printed on failure.
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.name << ": " << read.error;
    }
}
