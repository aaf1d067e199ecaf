/*
 * Checks the .gly layout and its reading and writing by setting the editor's fields directly and
 * looking at the bytes in a fake file store. A file is one byte with the number of the last set,
 * then 6144 bytes for each set, one byte a pixel. The name in fontfile has to be set before
 * savefont, while readfont takes the path as an argument.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "formats/fontfile.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

const std::string path = "/fonts/demo.gly";

const std::vector<std::uint8_t>& saved(Fixture& f) { return f.files.files.at(path); }

}  // namespace

TEST(FontFile, PixelsAreStoredColumnByColumnAtTheirOffsets)
{
    Fixture f;
    f.e.lastset = 1;
    f.e.fontdata[0][1][0][7] = 1;  // set 0, code 33, column 0, row 7
    f.e.fontdata[1][0][7][0] = 1;  // set 1, code 32, column 7, row 0
    f.e.fontfile = path;
    ASSERT_TRUE(f.e.savefont());
    const auto& bytes = saved(f);
    ASSERT_EQ(bytes.size(), 12289u);
    EXPECT_EQ(bytes[0], 1);
    // An offset is 1 + set * 6144 + (code - 32) * 64 + column * 8 + row. The first pixel is at 1 +
    // 64 + 7 = 72 and the second at 1 + 6144 + 56 = 6201.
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
        int lastset;
        std::size_t length;
    };
    // lastset is one less than the number of sets, so the length is 1 + (lastset + 1) * 6144.
    for (const Case c : {Case{0, 6145}, Case{63, 393217}}) {
        Fixture f;
        f.e.lastset = static_cast<std::uint8_t>(c.lastset);
        f.e.fontdata[63][95][7][7] = 1;  // beyond lastset for one set: not written
        f.e.fontfile = path;
        f.e.changed = true;
        ASSERT_TRUE(f.e.savefont());
        EXPECT_FALSE(f.e.changed);
        EXPECT_EQ(saved(f).size(), c.length);
        EXPECT_EQ(saved(f)[0], c.lastset);
        EXPECT_EQ(f.files.writes, 1);  // one block
    }
}

TEST(FontFile, A64SetFontWithStrayBytesRoundTripsAndOpensAsANewFont)
{
    Fixture writer;
    writer.e.lastset = 63;
    for (int s = 0; s < 64; ++s)
        for (int c = 0; c < 96; ++c)
            writer.e.fontdata[s][c][c % 8][s % 8] = 1;
    writer.e.fontdata[3][4][5][6] = 2;
    writer.e.fontdata[63][95][7][7] = 255;
    writer.e.fontfile = path;
    ASSERT_TRUE(writer.e.savefont());

    Fixture reader;
    reader.files.files = writer.files.files;
    // The state is moved off its defaults first, so the checks show what readfont resets (palette,
    // character, changed flag) and what it keeps (the clipboard).
    reader.e.choosepalette(2);
    reader.e.curset = 0;
    reader.e.curchar = 70;
    reader.e.clipbuf[2][2] = 1;
    reader.e.changed = true;
    ASSERT_TRUE(reader.e.readfont(path));
    EXPECT_EQ(reader.e.lastset, 63);
    EXPECT_TRUE(reader.e.fontdata == writer.e.fontdata);
    EXPECT_EQ(reader.e.fontdata[3][4][5][6], 2);
    EXPECT_EQ(reader.e.fontdata[63][95][7][7], 255);
    EXPECT_FALSE(reader.e.changed);
    EXPECT_EQ(reader.e.curset, 0);
    EXPECT_EQ(reader.e.curchar, 1);
    EXPECT_EQ(reader.e.paper, 15);
    EXPECT_EQ(reader.e.ink, 0);
    EXPECT_EQ(reader.e.clipbuf[2][2], 1);
    EXPECT_EQ(reader.e.editbuf, reader.e.fontdata[0][1]);
    EXPECT_EQ(reader.e.fontfile, "*");  // left to the Open command
    EXPECT_TRUE(reader.dialogs.boxes.empty());
}

TEST(FontFile, ALongerFileLoadsAndItsTailIsGoneAfterTheNextSave)
{
    Fixture f;
    // The count byte 0 means one set, which ends at byte 6144. The 100 sevens after it must not
    // spill into set 1.
    std::vector<std::uint8_t> bytes(6145 + 100, 7);
    bytes[0] = 0;
    f.files.files[path] = bytes;
    ASSERT_TRUE(f.e.readfont(path));
    EXPECT_EQ(f.e.lastset, 0);
    EXPECT_EQ(f.e.fontdata[0][95][7][7], 7);
    EXPECT_EQ(f.e.fontdata[1][0][0][0], 0);
    f.e.fontfile = path;
    ASSERT_TRUE(f.e.savefont());
    EXPECT_EQ(saved(f).size(), 6145u);
}

TEST(FontFile, IsfontChecksTheCountByteAndTheLength)
{
    auto file = [](std::uint8_t first, std::size_t size) {
        std::vector<std::uint8_t> bytes(size, 0);
        if (size > 0)
            bytes[0] = first;
        return bytes;
    };
    // The pairs sit on the edge: one byte short is refused and the exact length accepted, for 1
    // set and for 64.
    EXPECT_FALSE(isfont(file(0, 0)));
    EXPECT_FALSE(isfont(file(0, 6144)));
    EXPECT_TRUE(isfont(file(0, 6145)));
    EXPECT_FALSE(isfont(file(63, 393216)));
    EXPECT_TRUE(isfont(file(63, 393217)));
    EXPECT_FALSE(isfont(file(64, 393217)));
    EXPECT_FALSE(isfont(file(255, 393217)));
}
