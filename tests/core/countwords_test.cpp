/*
 * Provokes four refusals whose messages contain a count, and checks the Russian noun that follows
 * it. For each count in the table it adds too many sets to a font, reads a part of a set, reads a
 * +3DOS file with a wrong length, and reads a picture of unsuitable height. Only the part of each
 * message around the count is compared.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/import/pictureimport.h"
#include "formats/import/rawimport.h"

using namespace rastrel;
using namespace rastrel::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A +3DOS file of size bytes whose header gives the length field and a right checksum.
Bytes plus3File(std::uint32_t length, std::size_t size)
{
    // The size must be at least 128, because the checksum goes into byte 127.
    Bytes bytes(size, 0);
    const char signature[] = "PLUS3DOS\x1A";
    std::copy(signature, signature + 9, bytes.begin());
    // The length is stored lowest byte first: 21 becomes 0x15, 0, 0, 0 in bytes 11 to 14.
    for (int i = 0; i < 4; ++i)
        bytes[11 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    // The sum of the first 127 bytes, kept modulo 256; with it right, the length is left as the
    // fault to report.
    bytes[127] = static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.begin() + 127, 0u));
    return bytes;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// "В файле 1 наборов" was the fault: the noun after a count takes the form of the count.
TEST(CountsInMessages, TheNounAfterACountAgreesWithIt)
{
    const struct {
        int count;
        const char* sets;
        const char* bytes;
        const char* points;
    } cases[] = {
        {1, "1 набор", "1 байт", "1 точка"},         {2, "2 набора", "2 байта", "2 точки"},
        {5, "5 наборов", "5 байт", "5 точек"},       {11, "11 наборов", "11 байт", "11 точек"},
        {21, "21 набор", "21 байт", "21 точка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);

        Fixture f;
        // The font and the file together make 65 sets, one above the limit: for 21 the font has
        // 44.
        f.e.document.font.resize(65 - c.count);
        f.files.files["/in/more.ch8"] = Bytes(768u * static_cast<std::size_t>(c.count), 0);
        f.dialogs.choices = {chosen("/in", {"more.ch8"})};
        f.e.commands.addSetsFromFile();
        ASSERT_EQ(f.dialogs.boxes.size(), 1u);
        const std::string tooMany =
            std::string("В файле ") + c.sets + ", а в шрифте уже " + std::to_string(65 - c.count) + ": ";
        EXPECT_EQ(f.dialogs.boxes[0].text.substr(0, tooMany.size()), tooMany);

        const ImportResult partSet = readRawSets(Bytes(static_cast<std::size_t>(c.count), 0));
        EXPECT_TRUE(contains(partSet.error, std::string("занимают ") + c.bytes + ", а это не кратно 768"))
            << partSet.error;

        // 132 bytes are a 128-byte header and 4 of data, which none of the counts matches.
        const ImportResult header = readRawSets(plus3File(static_cast<std::uint32_t>(c.count), 132));
        EXPECT_TRUE(contains(header.error, std::string("Длина в заголовке +3DOS (") + c.bytes +
                                               ") не сходится с размером файла (132 байта)."))
            << header.error;

        const ImportResult picture =
            readPictureSets(argbPicture(128, c.count, std::vector<std::uint32_t>(128u * c.count, 0xFF000000)));
        EXPECT_TRUE(contains(picture.error, std::string("Картинка 128 × ") + c.points + " не подходит"))
            << picture.error;
    }
}
