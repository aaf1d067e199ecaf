#include <gtest/gtest.h>

#include <cmath>

#include "fontsamples.h"
#include "formats/import/tapeimport.h"
#include "formats/tapeimage.h"
#include "libspectrumfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {


void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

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
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    std::vector<std::uint8_t> body;
    appendLittleEndian(body, static_cast<std::uint32_t>(bytes.size() * 8) | 0x80000000u, 4);
    appendLittleEndian(body, 945, 2);  // tail pulse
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
        pulses.insert(pulses.end(), 3223, 2168);
        pulses.insert(pulses.end(), {667, 735});
        std::vector<std::uint8_t> bytes = tapBlock(0xFF, contents);
        for (std::size_t i = 2; i < bytes.size(); ++i)
            for (int bit = 7; bit >= 0; --bit)
                pulses.insert(pulses.end(), 2, bytes[i] >> bit & 1 ? 1710 : 855);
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
        time += pulse / speed;
        const long edge = std::lround(time * rate / 3500000);
        const long length = std::max(1L, edge - sample);
        sample += length;
        if (length < 256) {
            csw.push_back(static_cast<std::uint8_t>(length));
        } else {
            csw.push_back(0);
            appendLittleEndian(csw, static_cast<std::uint32_t>(length), 4);
        }
    }
    return csw;
}

}  // namespace

TEST(TapeSets, TheProgramsOwnTapeComesBackAsTapTzxAndRecordedCsw)
{
    std::vector<SpectrumSet> four = realFonts();
    four.push_back(patternSet(7));
    for (const std::vector<SpectrumSet>& sets : {patternSets(1), four, patternSets(64)}) {
        const std::vector<std::uint8_t> tap = programTape(sets);
        struct Form {
            const char* name;
            std::vector<std::uint8_t> bytes;
        };
        const Form forms[] = {{"font.tap", tap},
                              {"font.tzx", convertedTap(tap, LIBSPECTRUM_ID_TAPE_TZX)},
                              {"font.csw", convertedTap(tap, LIBSPECTRUM_ID_TAPE_CSW)}};
        for (const Form& form : forms) {
            const ImportResult read = readTapeSets(form.bytes, form.name);
            EXPECT_TRUE(read.ok()) << form.name << ": " << read.error;
            EXPECT_EQ(read.sets, sets) << form.name << ", " << sets.size() << " sets";
        }
    }
}

TEST(TapeSets, RecordingsAtLowRatesAndOffSpeedDecks)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const std::vector<std::vector<std::uint8_t>> blocks = {std::vector<std::uint8_t>(17, 0x41), concatenated({fonts[0]}),
                                                           concatenated({fonts[1], fonts[2]})};
    struct Case {
        unsigned rate;
        double speed;
    };
    for (const Case& c : {Case{44100, 1.0}, Case{22050, 1.0}, Case{22050, 1.08}, Case{22050, 0.92}}) {
        const ImportResult read = readTapeSets(cswRecording(blocks, c.rate, c.speed), "recorded.csw");
        EXPECT_TRUE(read.ok()) << c.rate << " Hz, speed " << c.speed << ": " << read.error;
        EXPECT_EQ(read.sets, fonts) << c.rate << " Hz, speed " << c.speed;
    }
}

// Only blocks of 768 × n bytes count, whatever kind of block keeps them, in tape order.
TEST(TapeSets, AnotherProgramsTzxGivesItsFontSizedBlocksInOrder)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const SpectrumSet extra = patternSet(3);
    Tape tape = newTape();
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(17, 3));  // a header's size
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(100, 0));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_TURBO, concatenated({fonts[0]}));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, std::vector<std::uint8_t>(769, 1));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_PURE_DATA, concatenated({fonts[1], fonts[2]}));
    appendDataBlock(tape.get(), LIBSPECTRUM_TAPE_BLOCK_ROM, concatenated({extra}));
    const std::vector<std::uint8_t> tzx = writeTape(tape.get(), LIBSPECTRUM_ID_TAPE_TZX);

    const ImportResult read = readTapeSets(tzx, "game.tzx");
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.sets, (std::vector<SpectrumSet>{fonts[0], fonts[1], fonts[2], extra}));
}

TEST(TapeSets, APzxDataBlockAfterItsPilotPulses)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    std::vector<std::uint8_t> pzx;
    appendPzxBlock(pzx, "PZXT", {1, 0});
    std::vector<std::uint8_t> pilot;
    for (std::uint32_t word : {0x8000u | 3223, 2168u, 667u, 735u})
        appendLittleEndian(pilot, word, 2);
    appendPzxBlock(pzx, "PULS", pilot);
    appendPzxBlock(pzx, "DATA", pzxData(std::vector<std::uint8_t>(17, 0)));
    appendPzxBlock(pzx, "PULS", pilot);
    appendPzxBlock(pzx, "DATA", pzxData(concatenated({fonts[1], fonts[0]})));

    const ImportResult read = readTapeSets(pzx, "font.pzx");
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
