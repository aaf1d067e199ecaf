/*
 * Builds tape images from known character sets and checks that the importer finds the same sets in
 * them. The PZX and CSW images are put together byte by byte here, while others come from the
 * program's own tape writer or from libspectrum, so the reader is tried on encodings made
 * independently of it. Each test passes an image to readTapeSets and compares the sets taken at
 * first, the listed blocks with their numbers and headers, or the error text. One test goes to
 * isTapImage instead and checks how a .tap is recognised.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fontsamples.h"
#include "formats/import/tapeimport.h"
#include "formats/tapeimage.h"
#include "libspectrumfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {


// Writes the low bytes of the value, lowest first: 0x1234 in 2 bytes becomes 34 12. Higher bits
// are dropped, and bytes must not exceed 4, the width of the value.
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The tag must have four characters. The length that follows counts the body alone, not the tag or
// itself.
void appendPzxBlock(std::vector<std::uint8_t>& out, const char* tag, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), tag, tag + 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// A PZX DATA block of flag, contents and checksum at ROM speed: two pulses of 855 T-states
// for a 0 bit, two of 1710 for a 1.
std::vector<std::uint8_t> pzxData(const std::vector<std::uint8_t>& contents)
{
    std::vector<std::uint8_t> bytes = tapBlock(0xFF, contents);
    // tapBlock starts with a two-byte length, which has no place here; the flag, contents and
    // checksum stay.
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    std::vector<std::uint8_t> body;
    // The length is counted in bits, and the top bit sets the starting level to high. For 17 bytes
    // of contents, 19 bytes go on tape, which makes 152 bits and the word 0x80000098.
    appendLittleEndian(body, static_cast<std::uint32_t>(bytes.size() * 8) | 0x80000000u, 4);
    appendLittleEndian(body, 945, 2);  // tail pulse
    // Pulses per 0 bit, then per 1 bit. The reader takes as many durations from the list below as
    // these two counts say, so they must change together.
    body.push_back(2);
    body.push_back(2);
    for (std::uint32_t pulse : {855, 855, 1710, 1710})
        appendLittleEndian(body, pulse, 2);
    body.insert(body.end(), bytes.begin(), bytes.end());
    return body;
}

// A .csw (version 1, run lengths) recorded at rate samples a second from a deck running at
// speed: the standard pilot, syncs and bits of each block, then a second of silence. Each
// edge falls on the sample nearest its true time, as a sound card would catch it.
std::vector<std::uint8_t> cswRecording(const std::vector<std::vector<std::uint8_t>>& blocks, unsigned rate,
                                       double speed)
{
    std::vector<double> pulses;  // T-states at 3.5 MHz
    for (const std::vector<std::uint8_t>& contents : blocks) {
        // The same long pilot goes before every block, whatever its length.
        pulses.insert(pulses.end(), 3223, 2168);
        pulses.insert(pulses.end(), {667, 735});
        std::vector<std::uint8_t> bytes = tapBlock(0xFF, contents);
        // Index 2 skips the length that tapBlock puts in front. Bits go highest first, two equal
        // pulses each: 0x41 gives twelve pulses of 855 and four of 1710.
        for (std::size_t i = 2; i < bytes.size(); ++i)
            for (int bit = 7; bit >= 0; --bit)
                pulses.insert(pulses.end(), 2, bytes[i] >> bit & 1 ? 1710 : 855);
        // The silence is a single pulse of 3500000 T-states, one second at normal speed.
        pulses.push_back(3500000);
    }
    const std::string signature = "Compressed Square Wave\x1a";
    std::vector<std::uint8_t> csw(signature.begin(), signature.end());
    csw.insert(csw.end(), {1, 1});
    appendLittleEndian(csw, rate, 2);
    csw.insert(csw.end(), {1, 0, 0, 0, 0});  // run lengths, starting low, 3 bytes reserved
    double time = 0;
    long sample = 0;
    for (double pulse : pulses) {
        // A faster deck shortens the pulses: at speed 1.08 a pulse of 855 T-states lasts about
        // 792, at 0.92 about 929.
        time += pulse / speed;
        // The edge is rounded from the running total, not from the single pulse, so rounding
        // errors do not add up. At 22050 Hz a pulse of 855 T-states is 5.39 samples; the edges
        // fall on 5, 11, 16 and 22, and the lengths are 5, 6, 5 and 6.
        const long edge = std::lround(time * rate / 3500000);
        // A run is at least one sample long, because a 0 byte marks a long run. The position
        // advances by the length written, so later runs make up for a lengthened one.
        const long length = std::max(1L, edge - sample);
        sample += length;
        if (length < 256) {
            csw.push_back(static_cast<std::uint8_t>(length));
        } else {
            // A run of 256 or more does not fit a byte: a 0 comes first, then the length in four
            // bytes. The second of silence takes this path.
            csw.push_back(0);
            appendLittleEndian(csw, static_cast<std::uint32_t>(length), 4);
        }
    }
    return csw;
}

// The sets of every block a tape lists, in order.
std::vector<SpectrumSet> listedSets(const ImportResult& read)
{
    std::vector<SpectrumSet> sets;
    for (const SetBlock& block : read.blocks)
        sets.insert(sets.end(), block.sets.begin(), block.sets.end());
    return sets;
}

std::vector<int> listedNumbers(const ImportResult& read)
{
    std::vector<int> numbers;
    for (const SetBlock& block : read.blocks)
        numbers.push_back(block.number);
    return numbers;
}

}  // namespace

TEST(TapeSets, TheProgramsOwnTapeComesBackAsTapTzxAndRecordedCsw)
{
    std::vector<SpectrumSet> four = realFonts();
    four.push_back(patternSet(7));
    // The three real fonts and a pattern stand between the smallest tape and the fullest, 64 sets.
    for (const std::vector<SpectrumSet>& sets : {patternSets(1), four, patternSets(64)}) {
        const std::vector<std::uint8_t> tap = programTape(sets);
        struct Form {
            const char* name;
            std::vector<std::uint8_t> bytes;
        };
        // The same tape in three forms: as blocks of bytes, as TZX blocks, and as pulse lengths
        // from which the reader has to recover the bits.
        const Form forms[] = {{"font.tap", tap},
                              {"font.tzx", convertedTap(tap, LIBSPECTRUM_ID_TAPE_TZX)},
                              {"font.csw", convertedTap(tap, LIBSPECTRUM_ID_TAPE_CSW)}};
        for (const Form& form : forms) {
            const ImportResult read = readTapeSets(form.bytes);
            EXPECT_TRUE(read.ok()) << form.name << ": " << read.error;
            EXPECT_EQ(read.sets, sets) << form.name << ", " << sets.size() << " sets";
        }
    }
}

TEST(TapeSets, RecordingsAtLowRatesAndOffSpeedDecks)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    // The first block has the length of a header but the flag of data. It holds no sets, yet it
    // takes number 1, so the fonts are expected under 2 and 3.
    const std::vector<std::vector<std::uint8_t>> blocks = {std::vector<std::uint8_t>(17, 0x41), concatenated({fonts[0]}),
                                                           concatenated({fonts[1], fonts[2]})};
    struct Case {
        unsigned rate;
        double speed;
    };
    // At 22050 Hz a 0 pulse is about 5 samples and a 1 pulse about 11, so a speed error of 8
    // percent leaves little room for telling them apart.
    for (const Case& c : {Case{44100, 1.0}, Case{22050, 1.0}, Case{22050, 1.08}, Case{22050, 0.92}}) {
        const ImportResult read = readTapeSets(cswRecording(blocks, c.rate, c.speed));
        EXPECT_TRUE(read.ok()) << c.rate << " Hz, speed " << c.speed << ": " << read.error;
        EXPECT_EQ(listedSets(read), fonts) << c.rate << " Hz, speed " << c.speed;
        EXPECT_EQ(listedNumbers(read), (std::vector<int>{2, 3}));
    }
}

// Only blocks of 768 × n bytes count, whatever kind of block keeps them, in tape order; the
// blocks are numbered as the loader meets them, the tape's other blocks not counted.
TEST(TapeSets, AnotherProgramsTzxListsItsFontSizedBlocksInOrder)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const SpectrumSet extra = patternSet(3);
    Tape tape = newTape();
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(17, 3));  // a header's size
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(100, 0));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_TURBO, concatenated({fonts[0]}));
    // One byte more than a set: a block that is merely long enough must not be listed.
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(769, 1));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_PURE_DATA, concatenated({fonts[1], fonts[2]}));
    // A stop command carries no data and gets no number, which is why the last font is block 6 and
    // not 7. The tape takes over the allocated block and frees it with the rest.
    libspectrum_tape_append_block(tape.get(), libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_STOP48));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, concatenated({extra}));
    const std::vector<std::uint8_t> tzx = writeTape(tape.get(), LIBSPECTRUM_ID_TAPE_TZX);

    const ImportResult read = readTapeSets(tzx);
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(listedSets(read), (std::vector<SpectrumSet>{fonts[0], fonts[1], fonts[2], extra}));
    EXPECT_EQ(listedNumbers(read), (std::vector<int>{3, 5, 6}));
    // This is an index into read.blocks, not a block number: index 0 is the block numbered 3.
    EXPECT_EQ(read.preferredBlock, 0u);  // none has a header: the first
    EXPECT_EQ(read.sets, std::vector<SpectrumSet>{fonts[0]});
}

TEST(TapeSets, APzxDataBlockAfterItsPilotPulses)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    std::vector<std::uint8_t> pzx;
    appendPzxBlock(pzx, "PZXT", {1, 0});
    std::vector<std::uint8_t> pilot;
    // A word with the top bit set is a repeat count for the duration after it: 0x8C97 and 2168
    // stand for 3223 pulses of 2168 T-states. The two syncs follow as single durations.
    for (std::uint32_t word : {0x8000u | 3223, 2168u, 667u, 735u})
        appendLittleEndian(pilot, word, 2);
    appendPzxBlock(pzx, "PULS", pilot);
    appendPzxBlock(pzx, "DATA", pzxData(std::vector<std::uint8_t>(17, 0)));
    appendPzxBlock(pzx, "PULS", pilot);
    // The fonts go in reverse order, so the result must follow the tape.
    appendPzxBlock(pzx, "DATA", pzxData(concatenated({fonts[1], fonts[0]})));

    const ImportResult read = readTapeSets(pzx);
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.sets, (std::vector<SpectrumSet>{fonts[1], fonts[0]}));
}

TEST(TapeSets, TapImagesAreToldByTheirChainOfChecksums)
{
    const std::vector<std::uint8_t> set = concatenated(patternSets(1));
    std::vector<std::uint8_t> twoBlocks = tapBlock(0x00, std::vector<std::uint8_t>(17, 0x20));
    const std::vector<std::uint8_t> data = tapBlock(0xFF, set);
    twoBlocks.insert(twoBlocks.end(), data.begin(), data.end());
    const std::vector<std::uint8_t> cut(twoBlocks.begin(), twoBlocks.end() - 1);
    std::vector<std::uint8_t> trailing = twoBlocks;
    trailing.push_back(0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool tap;
    };
    // The blocks must end exactly where the file does. The two take 21 and 772 bytes, 793
    // together; 792 and 794 are both refused. The three-byte case has a consistent length of 1,
    // but that leaves no room for both flag and checksum. An empty file is refused as well, though
    // no block in it is wrong.
    const Case cases[] = {
        {"two blocks", twoBlocks, true},
        {"the last byte missing", cut, false},
        {"a stray byte after the blocks", trailing, false},
        {"a wrong checksum", tapBlock(0xFF, set, 1), false},
        {"a block shorter than flag and checksum", {1, 0, 0}, false},
        {"a raw font", set, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTapImage(c.bytes), c.tap) << c.what;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// A .tap built with the program's own writer: a header with its data block, or a block alone.
struct TapBuilder {
    // The methods return the builder itself, so calls can be chained. Reading tap at the end of a
    // chain copies the bytes out before the temporary builder is gone.
    Bytes tap;
    // Writes the header and at once its data block, so each call adds two blocks to the numbering.
    // A length of 0 means the true size of the contents; another value makes a header that
    // disagrees with its block.
    TapBuilder& header(TapeFileType type, const std::string& name, const Bytes& contents, std::uint16_t param1,
                       std::uint16_t param2 = 32768, std::size_t length = 0)
    {
        appendTapeHeader(tap, type, name, static_cast<std::uint16_t>(length ? length : contents.size()), param1, param2);
        return data(contents);
    }
    TapBuilder& data(const Bytes& contents)
    {
        appendTapeBlock(tap, 0xFF, contents);
        return *this;
    }
};

// Gives the same bytes on every run: 7, 38, 69 and so on, modulo 256. As 31 is odd, 256 bytes in a
// row hold every value once.
Bytes noise(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return bytes;
}

// Each listed block as "number name@address ×sets", the name and address only under a header.
std::vector<std::string> listing(const ImportResult& read)
{
    std::vector<std::string> lines;
    for (const SetBlock& block : read.blocks)
        lines.push_back(std::to_string(block.number) +
                        (block.hasHeader ? " " + block.name + "@" + std::to_string(block.address) : "") + " ×" +
                        std::to_string(block.sets.size()));
    return lines;
}

}  // namespace

// A game's tape: its screen, its BASIC and its arrays are not sets, whatever their length;
// a header describes only the block right after it, when their lengths agree. The same holds
// for the tape converted to .tzx and recorded as .csw, where the headers come from the pulses.
TEST(TapeSets, HeadersTellWhichBlocksMayHoldSets)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const Bytes f0 = concatenated({fonts[0]}), f1 = concatenated({fonts[1]}), f12 = concatenated({fonts[1], fonts[2]});
    // The defaults describe a successful reading with the first block preferred. An empty list is
    // expected where a single block qualifies, or none; the blocks are listed when there is a
    // choice.
    struct Case {
        const char* what;
        Bytes tap;
        std::vector<SpectrumSet> sets;  // the sets taken at first; none when refused
        std::vector<std::string> listed;
        std::size_t preferred = 0;
        const char* error = "";
    };
    // The unwanted blocks have tempting lengths: a screen of 6912 bytes is 9 × 768, one without
    // attributes 8 × 768, the number array 2 × 768. Headers take numbers too, so the two fonts are
    // blocks 2 and 4. A font with a header is preferred to an earlier one without, hence index 1
    // in that case. The header that says 700 before 768 bytes is ignored, and the block counts as
    // one without a header.
    const Case cases[] = {
        {"a loading screen and a font",
         TapBuilder()
             .header(TapeFileType::code, "SCREEN$", noise(6912), 16384)
             .header(TapeFileType::code, "font", f0, 60000)
             .tap,
         {fonts[0]}, {}},
        {"a program of 768 bytes",
         TapBuilder().header(TapeFileType::program, "loader", noise(768), 10, 768).tap, {}, {}, 0,
         "по своим заголовкам — программы, массивы или картинки экрана"},
        {"a number array and a character array before a font",
         TapBuilder()
             .header(TapeFileType::numberArray, "a", noise(1536), 0x8100)
             .header(TapeFileType::characterArray, "b", noise(768), 0xC200)
             .header(TapeFileType::code, "font", f1, 60000)
             .tap,
         {fonts[1]}, {}},
        {"two fonts",
         TapBuilder().header(TapeFileType::code, "title", f0, 60000).header(TapeFileType::code, "game", f12, 50000).tap,
         {fonts[0]}, {"2 title@60000 ×1", "4 game@50000 ×2"}},
        {"blocks without a header after the screen",
         TapBuilder().header(TapeFileType::code, "screen", noise(6912), 16384).data(f0).data(f1).tap,
         {fonts[0]}, {"3 ×1", "4 ×1"}},
        {"a named block before one without a header",
         TapBuilder().data(f0).header(TapeFileType::code, "font", f1, 60000).tap,
         {fonts[1]}, {"1 ×1", "3 font@60000 ×1"}, 1},
        {"a program header whose length is not the block's",
         TapBuilder().header(TapeFileType::program, "loader", f0, 10, 700, 700).tap, {fonts[0]}, {}},
        {"a screen without its attributes",
         TapBuilder().header(TapeFileType::code, "pixels", noise(6144), 16384).tap, {}, {}, 0, "картинки экрана"},
        {"a block of 65 sets", TapBuilder().data(concatenated(patternSets(65))).tap, {}, {}, 0,
         "Наборов символов на ленте: 65, а шрифт вмещает не больше 64."},
    };
    for (const Case& c : cases) {
        struct Form {
            const char* name;
            Bytes bytes;
        };
        const Form forms[] = {{"game.tap", c.tap},
                              {"game.tzx", convertedTap(c.tap, LIBSPECTRUM_ID_TAPE_TZX)},
                              {"game.csw", convertedTap(c.tap, LIBSPECTRUM_ID_TAPE_CSW)}};
        for (const Form& form : forms) {
            // Adds the case and the form to the message of every check that fails in this round.
            SCOPED_TRACE(std::string(c.what) + ", " + form.name);
            const ImportResult read = readTapeSets(form.bytes);
            EXPECT_EQ(read.sets, c.sets);
            EXPECT_EQ(listing(read), c.listed);
            EXPECT_EQ(read.preferredBlock, c.preferred);
            // An empty text would be found in every message, so a case without an expected error
            // checks ok() instead. The expected text is just a part of the whole message.
            if (*c.error)
                EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
            else
                EXPECT_TRUE(read.ok()) << read.error;
        }
    }
}
