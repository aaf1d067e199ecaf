#include "formats/import/rawimport.h"

#include "text/plural.h"

#include <cstring>
#include <numeric>

namespace rastrel {

namespace {

// The +3DOS header: "PLUS3DOS", 0x1A, issue, version, the file length with the header
// (4 bytes, little-endian) at offset 11, the BASIC header at 15, the checksum (the sum of
// bytes 0..126, modulo 256) at 127. The +3 pads its files to 128-byte records, so only
// the length field tells where the data ends.
constexpr std::size_t plus3HeaderBytes = 128;
constexpr char plus3Signature[] = "PLUS3DOS";

}  // namespace

bool hasPlus3Header(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t length = sizeof plus3Signature - 1;
    return bytes.size() >= length && std::memcmp(bytes.data(), plus3Signature, length) == 0;
}

ImportResult readRawSets(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return importFailure("Файл пуст.");
    if (!hasPlus3Header(bytes))
        return importSetBytes(bytes.data(), bytes.size(), "в файле");

    if (bytes.size() < plus3HeaderBytes)
        return importFailure("Заголовок +3DOS обрезан: в файле меньше 128 байт.");
    const auto sum = std::accumulate(bytes.begin(), bytes.begin() + plus3HeaderBytes - 1, 0u);
    if ((sum & 0xFF) != bytes[plus3HeaderBytes - 1])
        return importFailure("Заголовок +3DOS повреждён: не сходится его контрольная сумма.");
    const std::uint32_t length = bytes[11] | bytes[12] << 8 | bytes[13] << 16 | std::uint32_t{bytes[14]} << 24;
    if (length < plus3HeaderBytes || length > bytes.size())
        return importFailure("Длина в заголовке +3DOS (" + countOfBytes(static_cast<long long>(length)) + ") не сходится с размером файла (" +
                             countOfBytes(static_cast<long long>(bytes.size())) + ").");
    return importSetBytes(bytes.data() + plus3HeaderBytes, length - plus3HeaderBytes, "в файле");
}

}  // namespace rastrel
