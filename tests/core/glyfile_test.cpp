/*
 * Checks how a font is laid out as bytes and read back, partly through the editor's save and open
 * commands and partly by calling the encoder, the decoder and the two checks directly. The file is
 * one byte with the number of the last set, then 6144 bytes for a set: 96 glyphs of 64 bytes,
 * column after column. The tests that save set document.filePath first, then look up the written
 * bytes in the fixture's files under that same path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes.h"
#include "formats/glyfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const std::string path = "/fonts/demo.gly";

// Throws if nothing was written under the path. The reference points into the fixture, so it must
// not outlive it.
const std::vector<std::uint8_t>& saved(Fixture& f) { return f.files.files.at(path); }

}  // namespace

// A pixel lies at 1 + 6144 * set + 64 * (code - 32) + 8 * column + row. The first one is at 1 + 64
// + 7 = 72, the second at 1 + 6144 + 56 = 6201.
TEST(FontFile, PixelsAreStoredColumnByColumnAtTheirOffsets)
{
    Fixture f;
    f.e.document.font.resize(1 + 1);
    f.e.document.font.glyph(0, 1)[0][7] = 1;  // set 0, code 33, column 0, row 7
    f.e.document.font.glyph(1, 0)[7][0] = 1;  // set 1, code 32, column 7, row 0
    f.e.session.redrawAll();
    f.e.document.filePath = path;
    ASSERT_TRUE(f.e.commands.save());
    const auto& bytes = saved(f);
    ASSERT_EQ(bytes.size(), 12289u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[72], 1);
    EXPECT_EQ(bytes[6201], 1);
    int total = 0;
    for (std::uint8_t b : bytes)
        total += b;
    EXPECT_EQ(total, 3);  // the count byte and the two pixels
}

TEST(FontFile, LengthFollowsTheNumberOfSets)
{
    struct Case {
        int lastSet;
        std::size_t length;
    };
    // The lengths are 1 + 6144 * 1 and 1 + 6144 * 64.
    for (const Case c : {Case{0, 6145}, Case{63, 393217}}) {
        Fixture f;
        f.e.document.font.resize(c.lastSet + 1);
        f.e.document.font.glyph(63, 95)[7][7] = 1;  // beyond lastSet for one set: not written
        f.e.document.filePath = path;
        makeUnsaved(f.e);
        ASSERT_TRUE(f.e.commands.save());
        EXPECT_FALSE(f.e.document.modified);
        EXPECT_EQ(saved(f).size(), c.length);
        EXPECT_EQ(saved(f)[0], c.lastSet);
        EXPECT_EQ(f.files.writes, 1);  // one block
    }
}

TEST(FontFile, A64SetFontWithStrayBytesRoundTripsAndOpensAsANewDocument)
{
    Fixture writer;
    writer.e.document.font.resize(63 + 1);
    for (int s = 0; s < 64; ++s)
        for (int c = 0; c < 96; ++c)
            writer.e.document.font.glyph(s, c)[c % 8][s % 8] = 1;
    // Glyph (3, 4) has its pattern pixel at [4][3], so the 2 is a second non-zero byte there; in
    // glyph (63, 95) the pattern pixel is at [7][7] itself, and the 255 replaces it.
    writer.e.document.font.glyph(3, 4)[5][6] = 2;
    writer.e.document.font.glyph(63, 95)[7][7] = 255;
    writer.e.document.filePath = path;
    ASSERT_TRUE(writer.e.commands.save());

    Fixture reader;
    reader.files.files = writer.files.files;
    // Gives the reader a palette, a position, a clipboard and unsaved work of its own, to tell
    // what opening resets from what it keeps: only the clipboard is expected to survive.
    reader.e.session.choosePalette(PaletteChoice::whiteOnBlack);
    showStored(reader.e, 0, 70);
    Glyph clip{};
    clip[2][2] = 1;
    putOnClipboard(reader.e, clip);
    makeUnsaved(reader.e);
    ASSERT_TRUE(reader.e.commands.openFile(path));
    EXPECT_EQ(reader.e.document.font.lastSet(), 63);
    EXPECT_TRUE(reader.e.document.font == writer.e.document.font);
    EXPECT_EQ(reader.e.document.font.glyph(3, 4)[5][6], 2);
    EXPECT_EQ(reader.e.document.font.glyph(63, 95)[7][7], 255);
    EXPECT_FALSE(reader.e.document.modified);
    EXPECT_EQ(reader.e.session.currentSet(), 0);
    EXPECT_EQ(reader.e.session.currentCharacter(), 1);
    EXPECT_EQ(reader.e.session.colours().paper, 15);
    EXPECT_EQ(reader.e.session.colours().ink, 0);
    EXPECT_EQ(reader.e.session.clipboard().at(0)[2][2], 1);
    EXPECT_EQ(reader.e.session.editedGlyph(), reader.e.document.font.glyph(0, 1));
    EXPECT_EQ(reader.e.document.filePath, path);
    EXPECT_TRUE(reader.dialogs.boxes.empty());
}

TEST(FontFile, ALongerFileOpensAndTheBytesAfterTheFontGoAtTheNextSave)
{
    Fixture f;
    std::vector<std::uint8_t> bytes(6145 + 100, 7);
    bytes[0] = 0;
    f.files.files[path] = bytes;
    ASSERT_TRUE(f.e.commands.openFile(path));
    EXPECT_EQ(f.e.document.font.lastSet(), 0);
    // The last byte of the font, at 1 + 95 * 64 + 63 = 6144. The next check is for the byte after
    // it, at 6145: it is 7 in the file too, but must not leak into set 1.
    EXPECT_EQ(f.e.document.font.glyph(0, 95)[7][7], 7);
    EXPECT_EQ(f.e.document.font.glyph(1, 0)[0][0], 0);
    f.dialogs.answers.push_back(Answer::yes);  // the bytes after the font may go
    ASSERT_TRUE(f.e.commands.save());
    EXPECT_EQ(saved(f).size(), 6145u);
}

TEST(FontFile, IsFontFileChecksTheCountByteAndTheLength)
{
    auto file = [](std::uint8_t first, std::size_t size) {
        std::vector<std::uint8_t> bytes(size, 0);
        if (size > 0)
            bytes[0] = first;
        return bytes;
    };
    // One byte short of the sets the count byte promises is refused, the exact length accepted. An
    // empty file has no count byte to read and is refused as well.
    EXPECT_FALSE(isFontFile(file(0, 0)));
    EXPECT_FALSE(isFontFile(file(0, 6144)));
    EXPECT_TRUE(isFontFile(file(0, 6145)));
    EXPECT_FALSE(isFontFile(file(63, 393216)));
    EXPECT_TRUE(isFontFile(file(63, 393217)));
    EXPECT_FALSE(isFontFile(file(64, 393217)));
    EXPECT_FALSE(isFontFile(file(255, 393217)));
}

// What the unsaved mark compares the font with after an open or a save: the font's own sets
// byte for byte, stray values included, and their count; not the bytes after them, nor the
// storage beyond the count.
TEST(FontFile, TheFileHoldsTheFontByItsSetsAndTheirCountAlone)
{
    const auto makeFont = [](Font& font) {
        font.resize(3);
        font.glyph(1, 40)[2][5] = 1;
        font.glyph(2, 95)[7][7] = 200;
    };
    Font written;
    makeFont(written);
    const std::vector<std::uint8_t> file = encodeFontFile(written);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&, Font&)> change;
        bool holds;
    } cases[] = {
        {"as written", [](auto&, auto&) {}, true},
        {"bytes after the font", [](auto& bytes, auto&) { bytes.insert(bytes.end(), {1, 2, 3}); }, true},
        {"a set beyond the count", [](auto&, Font& f) { f.set(3)[0][0][0] = 1; }, true},
        {"the last byte of the last set", [](auto& bytes, auto&) { bytes.back() = 199; }, false},
        {"a stray value made ink", [](auto&, Font& f) { f.glyph(2, 95)[7][7] = 1; }, false},
        {"the first glyph byte", [](auto&, Font& f) { f.glyph(0, 0)[0][0] = 1; }, false},
        {"a set fewer", [](auto&, Font& f) { f.resize(2); }, false},
        {"a set more, empty", [](auto& bytes, Font& f) {
             // The count byte still says 2, the last of three sets, while the font now has four.
             // The added zero bytes match the empty set, so only the count can tell the two apart.
             f.resize(4);
             bytes.resize(fontFileBytes(4), 0);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = file;
        Font changed;
        makeFont(changed);
        c.change(bytes, changed);
        EXPECT_EQ(fontFileHolds(bytes, changed), c.holds);
    }
}

// Decoded straight into a font of any count: the count follows the file, every glyph byte as
// it lies.
TEST(FontFile, DecodingIntoAFontTakesItsCountAndItsBytes)
{
    for (const int sets : {1, 3, 64}) {
        for (const int before : {1, 64}) {
            SCOPED_TRACE(std::to_string(sets) + " sets into " + std::to_string(before));
            std::vector<std::uint8_t> file(fontFileBytes(sets));
            file[0] = static_cast<std::uint8_t>(sets - 1);
            // The pattern repeats every 251 bytes, which divides neither 64 nor 6144, so a glyph
            // or a set put in its neighbour's place shows up.
            for (std::size_t i = 1; i < file.size(); ++i)
                file[i] = static_cast<std::uint8_t>(i * 37 % 251);
            Font font;
            font.resize(before);
            // A leftover the decoder must not let through. With one set before, it sits at offset
            // 6144 and has to give way to the file's 6144 * 37 % 251 = 173; with 64 before and
            // fewer after, it falls beyond the new count.
            font.glyph(before - 1, 95)[7][7] = 9;
            decodeFontFile(file, font);
            EXPECT_EQ(font.setCount(), sets);
            EXPECT_EQ(encodeFontFile(font), file);
            EXPECT_TRUE(fontFileHolds(file, font));
        }
    }
}
