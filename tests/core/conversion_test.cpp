/*
 * Checks the conversion of a font file without a window, from reading the list of sets to naming
 * the output and finding its format. The conversion cases share an in-memory file system and a
 * request that each case alters before running it; the result is either nothing, for success, or
 * the message to show. Messages are compared with the full text or with what the import and tape
 * functions give for the same fault, so both ways of working tell the user the same thing.
 */
#include <gtest/gtest.h>

#include "convert/conversion.h"
#include "document/tapeparameters.h"
#include "fakes.h"
#include "fontsamples.h"
#include "formats/import/importer.h"
#include "formats/tapeblock.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// The result is sorted and free of repeats however the text is written: "2-4,3,0-2" names 2 and 3
// twice and still gives 0 to 4. Leading zeros do not make a number octal.
TEST(SetList, ReadsNumbersAndRangesInAscendingOrderOnce)
{
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"0", {0}},
        {"0-3", {0, 1, 2, 3}},
        {"0,2,5-7", {0, 2, 5, 6, 7}},
        {"7,1", {1, 7}},
        {"2-4,3,0-2", {0, 1, 2, 3, 4}},
        {"63", {63}},
        {"5-5", {5}},
        {"007", {7}},
    };
    for (const auto& [text, sets] : cases)
        EXPECT_EQ(readSetList(text), std::optional<std::vector<int>>(sets)) << text;
}

// 63 is the highest number accepted, so "0-64" fails as a whole instead of being cut short. Blanks
// and signs are refused, and the last text is too large for a 64-bit integer, so it must not wrap
// into range.
TEST(SetList, RefusesWhatIsNoList)
{
    for (const char* text : {"", "64", "0-64", "3-1", "-1", "1-", "-", "1,", ",1", "1,,2", " 1", "1 ", "1.5", "+1",
                             "a", "0x1", "1-2-3", "99999999999999999999"})
        EXPECT_FALSE(readSetList(text)) << text;
}

// Begins as a conversion of a four-set file to the same format. With the list of sets left empty
// all four are taken, which is why the tape cases below count on 4.
struct Converting : ::testing::Test {
    MemFiles files;
    Conversion conversion{"/in/font.ch8", "/out/font.ch8", exportFormatNamed("ch8"), {}, {}, false};

    void SetUp() override { files.files["/in/font.ch8"] = concatenated(patternSets(4)); }
    std::optional<std::string> run() { return convertFile(conversion, files); }
};

TEST_F(Converting, TakesTheSetsAskedForInOrder)
{
    conversion.sets = {1, 3};
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(files.files.at("/out/font.ch8"), concatenated({patternSet(1), patternSet(3)}));
}

TEST_F(Converting, RefusesASetTheFileLacksAndWritesNothing)
{
    // Set 0 exists and set 4 does not; one missing set refuses the whole conversion. The second
    // file has a single set, which changes the wording of the message.
    conversion.sets = {0, 4};
    EXPECT_EQ(run(), "В файле «font.ch8» 4 набора, с номерами от 0 до 3: набора 4 в нём нет.");
    files.files["/in/font.ch8"] = concatenated(patternSets(1));
    conversion.sets = {2};
    EXPECT_EQ(run(), "В файле «font.ch8» 1 набор, с номером 0: набора 2 в нём нет.");
    // Looked up with count, since operator[] would itself create the entry.
    EXPECT_FALSE(files.files.count("/out/font.ch8"));
}

// The failures are told as the window tells them: the causes of the read, of the import
// and of the write.
TEST_F(Converting, TellsWhyAsTheWindowDoes)
{
    conversion.input = "/in/missing.ch8";
    files.readFaults[conversion.input] = {ReadStatus::missing, 0};
    EXPECT_EQ(run(), "Файл «missing.ch8» не найден.");
    // 100 bytes are not a whole number of 768-byte sets, so the import refuses them.
    files.files["/in/short.ch8"] = std::vector<std::uint8_t>(100);
    conversion.input = "/in/short.ch8";
    const ImportResult refused = importSets(files.files["/in/short.ch8"], "/in/short.ch8", {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(run(), refused.error);
    conversion.input = "/in/font.ch8";
    files.writeFaults["/out/font.ch8"] = WriteStatus::noSpace;
    EXPECT_EQ(run(), "На диске не хватает места для файла «font.ch8».");
}

TEST_F(Converting, NamesTheTapeAfterTheOutputUnlessANameIsGiven)
{
    conversion.format = &tapeFormat();
    // Only the last extension is dropped, and the remaining "Knight.rider" is cut to the ten
    // characters a header holds.
    conversion.output = "/out/Knight.rider.tap";
    ASSERT_EQ(run(), std::nullopt);
    const std::vector<std::uint8_t>& image = files.files.at(conversion.output);
    // The header block's name: after the length (2), the flag and the type.
    EXPECT_EQ(std::string(image.begin() + 4, image.begin() + 4 + tapeNameLength), "Knight.rid");
    conversion.tape.name = "";
    // Without this flag the name would again be taken from the output path. The name given is
    // padded with spaces to the full length.
    conversion.tapeNameGiven = true;
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(std::string(files.files.at(conversion.output).begin() + 4,
                          files.files.at(conversion.output).begin() + 4 + tapeNameLength),
              std::string(tapeNameLength, ' '));
}

TEST_F(Converting, RefusesAnAddressWhereTheFontDoesNotFit)
{
    conversion.format = &tapeFormat();
    conversion.output = "/out/font.tap";
    // 16383 is the last address of the Spectrum's ROM. From 63000 the four sets need 4 * 768 =
    // 3072 bytes and would end at 66072, past the 65536 that can be addressed.
    for (const std::uint16_t address : {std::uint16_t{16383}, std::uint16_t{63000}}) {
        conversion.tape.address = address;
        EXPECT_EQ(run(), tapeAddressRefusal(address, 4)) << address;
    }
    EXPECT_FALSE(files.files.count("/out/font.tap"));
    conversion.tape.address = static_cast<std::uint16_t>(highestFittingAddress(4));
    EXPECT_EQ(run(), std::nullopt);
}

TEST(OutputPath, IsTheInputsNameWithTheFormatsExtensionInTheFolder)
{
    // Only the last extension goes, a slash ending the folder is not doubled, and the leading dot
    // of ".hidden" does not start an extension.
    const ExportFormat& assembler = *exportFormatNamed("asm");
    EXPECT_EQ(outputPathIn("out", "fonts/a.b.ch8", assembler), "out/a.b.asm");
    EXPECT_EQ(outputPathIn("out/", "plain", assembler), "out/plain.asm");
    EXPECT_EQ(outputPathIn("/", "/x/.hidden", assembler), "/.hidden.asm");
}

TEST(FormatTable, FindsFormatsByNameAndExtension)
{
    EXPECT_EQ(exportFormatNamed("ASM"), exportFormatNamed(".asm"));
    ASSERT_NE(exportFormatNamed("tap"), nullptr);
    EXPECT_EQ(exportFormatNamed("tap"), &tapeFormat());
    for (const char* name : {"", ".", "x", "ch8.asm", "a/asm", "chr"})
        EXPECT_EQ(exportFormatNamed(name), nullptr) << name;
    // The tape is no type of the Export dialog: Save As to a .tap name stays a font file.
    EXPECT_EQ(exportFormatOfExtension("/a/font.TAP", true), nullptr);
    EXPECT_EQ(exportFormatOfExtension("/a/font.TAP", false), &tapeFormat());
    EXPECT_EQ(exportFormatOfExtension("/a.asm/font", false), nullptr);
    // Every format is found by its name (the extension without the dot, or its own): no two share one.
    for (const ExportFormat& format : exportFormats())
        EXPECT_EQ(exportFormatNamed(format.name()), &format) << format.extension;
}

}  // namespace
