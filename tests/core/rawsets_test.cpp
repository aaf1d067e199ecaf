/*
 * Checks reading and writing of raw font data, where each set is 768 bytes and sets follow one
 * another without separators. The reader also accepts the same data behind a +3DOS header, which
 * plus3File builds, and there the header's length decides how much is read. Files that do not hold
 * 1 to 64 whole sets, or whose header is damaged, must give an error and no sets.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "fontsamples.h"
#include "formats/export/rawexport.h"
#include "formats/import/rawimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// A +3DOS file: the 128-byte header with lengthField at offset 11 and its checksum, the
// contents, then padding to whole 128-byte records as the +3 writes them.
std::vector<std::uint8_t> plus3File(const std::vector<std::uint8_t>& contents, std::uint32_t lengthField,
                                    int checksumError = 0)
{
    // Rounds up to whole records: 767 bytes of contents give (128 + 767 + 127) / 128 = 7 records,
    // or 896 bytes.
    std::vector<std::uint8_t> file((128 + contents.size() + 127) / 128 * 128, 0x1A);
    std::fill(file.begin(), file.begin() + 128, 0);
    const char signature[] = "PLUS3DOS\x1a\x01\x00";
    // Copies 11 bytes, which leaves out the terminating zero that the literal adds.
    std::copy(signature, signature + 11, file.begin());
    // Lowest byte first: 1664 is 0x680, stored as 80 06 00 00. The length counts the header too,
    // so two sets give 128 + 1536.
    for (int i = 0; i < 4; ++i)
        file[11 + i] = static_cast<std::uint8_t>(lengthField >> (8 * i));
    file[15] = 3;  // a Code file
    // The checksum is the sum of the first 127 bytes modulo 256, so it has to be computed after
    // every other header field is set. A nonzero checksumError makes it wrong on purpose.
    file[127] = static_cast<std::uint8_t>(std::accumulate(file.begin(), file.begin() + 127, 0) + checksumError);
    std::copy(contents.begin(), contents.end(), file.begin() + 128);
    return file;
}

}  // namespace

TEST(RawSets, AFileOf768BytesPerSetReadsSetBySet)
{
    for (int count : {1, 2, 64}) {
        const std::vector<SpectrumSet> sets = patternSets(count);
        const ImportResult read = readRawSets(concatenated(sets));
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.sets, sets) << count;
    }
}

TEST(RawSets, APlus3FileIsReadUpToItsLengthField)
{
    const std::vector<SpectrumSet> sets = patternSets(2);
    const std::vector<std::uint8_t> contents = concatenated(sets);
    const ImportResult read = readRawSets(plus3File(contents, 128 + 1536));
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.sets, sets);

    // The length field, not the padded size, tells where the sets end.
    const ImportResult shorter = readRawSets(plus3File(contents, 128 + 768));
    // ASSERT stops the test here, since the next line would index an empty vector if the read
    // failed.
    ASSERT_EQ(shorter.sets.size(), 1u);
    EXPECT_EQ(shorter.sets[0], sets[0]);
}

TEST(RawSets, RefusesWhatIsNotWhole768ByteSets)
{
    const std::vector<std::uint8_t> set = concatenated(patternSets(1));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;  // a part of the error
    };
    // The last two rows have a valid checksum, so only the length can be refused: 1664 exceeds the
    // 896 bytes of the file, and 100 is less than the header's own 128.
    const Case cases[] = {
        {"empty", {}, "пуст"},
        {"767 bytes", std::vector<std::uint8_t>(767), "767 байт"},
        {"769 bytes", std::vector<std::uint8_t>(769), "не кратно 768"},
        {"65 sets", std::vector<std::uint8_t>(65 * 768), "65"},
        {"+3DOS, 767 bytes", plus3File(std::vector<std::uint8_t>(767), 128 + 767), "767 байт"},
        {"+3DOS, no contents", plus3File({}, 128), "пусты"},
        {"+3DOS, header cut", std::vector<std::uint8_t>{'P', 'L', 'U', 'S', '3', 'D', 'O', 'S', 0x1A}, "обрезан"},
        {"+3DOS, checksum", plus3File(set, 128 + 768, 1), "контрольная сумма"},
        {"+3DOS, length past the file", plus3File(set, 128 + 1536), "1664"},
        {"+3DOS, length inside the header", plus3File(set, 100), "100"},
    };
    for (const Case& c : cases) {
        // Errors are matched by a fragment, often the offending number, so the rest of the wording
        // may change.
        const ImportResult read = readRawSets(c.bytes);
        EXPECT_TRUE(read.sets.empty()) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(RawSets, RealFontsReadAndWriteBackUnchanged)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    for (const SpectrumSet& font : fonts) {
        const ImportResult read = readRawSets(concatenated({font}));
        ASSERT_EQ(read.sets.size(), 1u) << read.error;
        EXPECT_EQ(read.sets[0], font);
    }
    // Writing is compared with plain concatenation as well as read back, so a matching mistake in
    // writer and reader cannot pass unnoticed.
    const std::vector<std::uint8_t> written = writeRawSets(fonts);
    EXPECT_EQ(written, concatenated(fonts));
    EXPECT_EQ(readRawSets(written).sets, fonts);
}
