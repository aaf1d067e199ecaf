#include "formats/import/filekind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "formats/eightbitcharsets.h"
#include "formats/glyfile.h"
#include "formats/import/bdfimport.h"
#include "formats/import/fzximport.h"
#include "formats/import/libspectrumaccess.h"
#include "formats/import/psfimport.h"
#include "formats/import/rawimport.h"
#include "formats/import/snapshotimport.h"
#include "formats/import/tapeimport.h"
#include "formats/spectrumset.h"
#include "platform/filefilters.h"

namespace rastrel {

namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// BMP has only a 2-byte signature, so the size of the header after the file header (one
// of the known versions) must agree too.
bool isBmp(const std::vector<std::uint8_t>& bytes)
{
    if (!startsWith(bytes, "BM") || bytes.size() < 18)
        return false;
    const std::uint32_t infoBytes = bytes[14] | bytes[15] << 8 | bytes[16] << 16 | std::uint32_t{bytes[17]} << 24;
    static constexpr std::array<std::uint32_t, 6> known = {12, 40, 52, 56, 108, 124};
    return std::find(known.begin(), known.end(), infoBytes) != known.end();
}

bool isPicture(const std::vector<std::uint8_t>& bytes)
{
    return startsWith(bytes, "\x89PNG\r\n\x1a\n") || startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a") ||
           isBmp(bytes);
}

// A font file as the program writes it: no byte more than its sets need, every pixel 0 or 1.
bool isWrittenFontFile(const std::vector<std::uint8_t>& bytes)
{
    return isFontFile(bytes) && bytes.size() == fontFileBytes(bytes[0] + 1) &&
           std::all_of(bytes.begin() + 1, bytes.end(), [](std::uint8_t pixel) { return pixel <= 1; });
}

// A TrueType or OpenType font, as Export writes one: the table directory holds together (its
// search fields agree with the count, every table lies within the file). Such a font may be
// 768 × n bytes long, and is no set of raw bytes all the same.
bool isSfntFont(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 12 ||
        !(startsWith(bytes, std::string_view("\0\1\0\0", 4)) || startsWith(bytes, "true") || startsWith(bytes, "OTTO")))
        return false;
    const auto word = [&bytes](std::size_t at) { return unsigned{bytes[at]} << 8 | bytes[at + 1]; };
    const auto longWord = [&](std::size_t at) { return std::uint64_t{word(at)} << 16 | word(at + 2); };
    const unsigned tables = word(4);
    if (tables == 0 || 12 + 16 * std::size_t{tables} > bytes.size())
        return false;
    unsigned power = 1, log2 = 0;
    for (; power * 2 <= tables; power *= 2)
        ++log2;
    if (word(6) != power * 16 || word(8) != log2 || word(10) != (tables - power) * 16)
        return false;
    for (std::size_t record = 12; record < 12 + 16 * std::size_t{tables}; record += 16)
        if (longWord(record + 8) + longWord(record + 12) > bytes.size())
            return false;
    return true;
}

// Text of printable ASCII, tabs and line ends only, as the listings and sources Export
// writes. Real raw sets hold other bytes (a blank space glyph is eight zeros), so text is
// never taken for them by its size alone.
bool isPlainText(const std::vector<std::uint8_t>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](std::uint8_t byte) { return (byte >= 32 && byte < 127) || byte == '\t' || byte == '\n' || byte == '\r'; });
}

FileKind kindOf(libspectrum_id_t type)
{
    if (isTapeType(type))
        return FileKind::tape;
    if (isSnapshotType(type))
        return FileKind::snapshot;
    return FileKind::unknown;
}

// The file name's extension without the dot, lower case; empty when it has none.
std::string extensionOf(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return asciiLowerCase(fileName.substr(dot + 1));
}

FileKind extensionKind(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    const std::string extension = extensionOf(fileName);
    if (extension.empty())
        return FileKind::unknown;
    if (extension == "gly")
        return isFontFile(bytes) ? FileKind::fontFile : FileKind::unknown;
    struct Row {
        std::string_view extension;
        FileKind kind;
    };
    static constexpr Row table[] = {
        {"ch8", FileKind::raw},     {"bin", FileKind::raw},     {"chr", FileKind::raw},
        {"png", FileKind::picture}, {"bmp", FileKind::picture}, {"gif", FileKind::picture},
        {"bdf", FileKind::bdf},     {"psf", FileKind::psf},     {"psfu", FileKind::psf},
        {"fzx", FileKind::fzx},
    };
    for (const Row& row : table)
        if (row.extension == extension)
            return row.kind;
    return kindOf(extensionType(extension));
}

FileKind eightBitExtensionKind(const std::string& extension)
{
    if (extension == "64c")
        return FileKind::commodore64;
    if (extension == "fnt")
        return FileKind::atari;
    if (extension == "alf")
        return FileKind::msx;
    return FileKind::unknown;
}

// A size that no raw sets have and an 8-bit charset has.
FileKind eightBitSizeKind(std::size_t size, const std::string& extension)
{
    if (size == commodoreAddressBytes + 256 * glyphSize)
        return FileKind::commodore64;
    if (size == 128 * glyphSize)
        return FileKind::atari;
    if (size == 256 * glyphSize && extension == "bin")
        return FileKind::commodore64;
    return FileKind::unknown;
}

}  // namespace

FileKind detectFileKind(const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    if (bytes.empty())
        return FileKind::unknown;
    if (hasPlus3Header(bytes))
        return FileKind::raw;
    if (isPicture(bytes))
        return FileKind::picture;
    if (isBdfFont(bytes))
        return FileKind::bdf;
    if (const FileKind bySignature = kindOf(signatureType(bytes)); bySignature != FileKind::unknown)
        return bySignature;
    if (isTapImage(bytes))
        return FileKind::tape;
    if (isPsfFont(bytes))
        return FileKind::psf;
    if (isFzxFont(bytes))
        return FileKind::fzx;
    if (hasSnaSize(bytes.size()))
        return FileKind::snapshot;
    if (isWrittenFontFile(bytes))
        return FileKind::fontFile;
    if (isCompressedFile(bytes))
        return FileKind::compressed;
    if (isSfntFont(bytes))
        return FileKind::unknown;
    if (const FileKind byOwnExtension = eightBitExtensionKind(extensionOf(fileName)); byOwnExtension != FileKind::unknown)
        return byOwnExtension;
    const FileKind byExtension = extensionKind(bytes, fileName);
    if (byExtension != FileKind::unknown && byExtension != FileKind::raw)
        return byExtension;
    if (const FileKind bySize = eightBitSizeKind(bytes.size(), extensionOf(fileName)); bySize != FileKind::unknown)
        return bySize;
    if (bytes.size() == 256 * glyphSize)
        return FileKind::eitherCharset;
    if (byExtension != FileKind::unknown)
        return byExtension;
    if (bytes.size() % spectrumSetBytes == 0 && !isPlainText(bytes))
        return FileKind::raw;
    return FileKind::unknown;
}

}  // namespace rastrel
