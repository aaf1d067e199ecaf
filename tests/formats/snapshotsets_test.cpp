#include <gtest/gtest.h>

#include "fontsamples.h"
#include "formats/import/snapshotimport.h"
#include "libspectrumfiles.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

// Puts count bytes at address into whichever RAM pages the layout shows there.
void pokeAt(libspectrum_snap* snap, const std::array<int, 4>& layout, unsigned address, const std::uint8_t* bytes,
            std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned a = address + static_cast<unsigned>(i);
        poke(snap, layout[a / 0x4000], a % 0x4000, bytes + i, 1);
    }
}

}  // namespace

TEST(SnapshotSets, TheFontThatCharsPointsAtInEveryFormatAndPaging)
{
    const std::vector<SpectrumSet> fonts = realFonts();
    const SpectrumSet decoy = patternSet(5);
    struct Case {
        const char* what;
        libspectrum_machine machine;
        std::uint8_t port7ffd, port1ffd;
        std::array<int, 4> layout;  // the RAM pages at 0x0000, 0x4000, 0x8000, 0xC000
        unsigned font;              // CHARS + 256
        std::vector<libspectrum_id_t> formats;
    };
    const std::vector<libspectrum_id_t> all = {LIBSPECTRUM_ID_SNAPSHOT_Z80, LIBSPECTRUM_ID_SNAPSHOT_SNA,
                                               LIBSPECTRUM_ID_SNAPSHOT_SZX};
    const Case cases[] = {
        {"48K, high memory", LIBSPECTRUM_MACHINE_48, 0, 0, {-1, 5, 2, 0}, 0xF000, all},
        {"48K, across 0x8000", LIBSPECTRUM_MACHINE_48, 0, 0, {-1, 5, 2, 0}, 0x7F00, all},
        {"128K, bank 3 paged in, across 0xC000", LIBSPECTRUM_MACHINE_128, 0x13, 0, {-1, 5, 2, 3}, 0xBF80, all},
        {"128K, bank 7 paged in", LIBSPECTRUM_MACHINE_128, 0x17, 0, {-1, 5, 2, 7}, 0xFC00, all},
        {"+3, RAM everywhere", LIBSPECTRUM_MACHINE_PLUS3, 0x10, 0x03, {4, 5, 6, 7}, 0xC100,
         {LIBSPECTRUM_ID_SNAPSHOT_Z80, LIBSPECTRUM_ID_SNAPSHOT_SZX}},
    };
    for (const Case& c : cases)
        for (libspectrum_id_t format : c.formats) {
            const SpectrumSet& font = fonts[format % fonts.size()];
            Snapshot snap = newSnapshot(c.machine, c.font - 256, c.port7ffd, c.port1ffd);
            // What the wrong paging would show at the same address: page 0 or the plain 48K layout.
            pokeAt(snap.get(), {0, 5, 2, 0}, c.font, decoy.data(), decoy.size());
            pokeAt(snap.get(), c.layout, c.font, font.data(), font.size());
            const std::vector<std::uint8_t> file = writeSnapshot(snap.get(), format);

            const ImportResult read = readSnapshotSets(file);
            EXPECT_TRUE(read.ok()) << c.what << ", format " << format << ": " << read.error;
            EXPECT_EQ(read.sets, std::vector<SpectrumSet>{font}) << c.what << ", format " << format;
        }
}

// libspectrum accepts a .z80 whose compressed page unpacks to fewer than 16384 bytes and
// hands back the shorter page; reading the font from it ran past its end.
TEST(SnapshotSets, AZ80PageThatUnpacksShortIsRefusedNotReadPastItsEnd)
{
    Snapshot snap = newSnapshot(LIBSPECTRUM_MACHINE_128, 0xFC00 - 256, 0x13);
    std::vector<std::uint8_t> file = writeSnapshot(snap.get(), LIBSPECTRUM_ID_SNAPSHOT_Z80);
    // The page blocks after the headers: a length, the page (bank + 3), the compressed bytes.
    std::size_t at = 32 + (file[30] | file[31] << 8);
    while (at + 3 <= file.size() && file[at + 2] != 3 + 3) {
        const std::size_t length = file[at] | file[at + 1] << 8;
        at += 3 + (length == 0xFFFF ? 0x4000 : length);
    }
    ASSERT_LE(at + 3, file.size()) << "bank 3 is in the file";
    const std::size_t length = file[at] | file[at + 1] << 8;
    const std::vector<std::uint8_t> shortPage = {0xED, 0xED, 16, 0x00};  // 16 zeros, not 16384
    file.erase(file.begin() + static_cast<long>(at + 3), file.begin() + static_cast<long>(at + 3 + length));
    file.insert(file.begin() + static_cast<long>(at + 3), shortPage.begin(), shortPage.end());
    file[at] = static_cast<std::uint8_t>(shortPage.size());
    file[at + 1] = 0;

    const ImportResult read = readSnapshotSets(file);
    EXPECT_TRUE(read.sets.empty());
    EXPECT_NE(read.error.find("Не удалось прочитать снимок"), std::string::npos) << read.error;
}
