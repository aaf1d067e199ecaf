#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/pixelimage.h"

namespace rastrel {

enum class WriteStatus { written, failed, notRegularFile };
enum class ReadStatus { ok, cannotRead, notRegularFile };

struct ReadResult {
    ReadStatus status = ReadStatus::cannotRead;
    std::vector<std::uint8_t> bytes;
};

// Files and text encoding of the platform.
class Files {
public:
    virtual ~Files() = default;
    // Writes the whole file or nothing: an existing file is replaced only once every byte
    // is on the disk. On any failure the old file is as it was; a target that exists and is
    // not a regular file (a device, a FIFO, a folder) is not touched.
    virtual WriteStatus writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // Reads at most limit bytes of a regular file, never waiting on a FIFO or a device.
    virtual ReadResult readFile(const std::string& path, std::size_t limit) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The folder the program was started in and the user's home folder, without a
    // trailing separator; empty when unknown.
    virtual std::string workingFolder() = 0;
    virtual std::string homeFolder() = 0;
    // Whether a new file can be made in the folder.
    virtual bool isWritableFolder(const std::string& path) = 0;
    // The text in Windows-1251; a character without a byte there becomes '?'.
    virtual std::string toWindows1251(const std::string& text) = 0;
    // A picture file (PNG, BMP, GIF, whatever the platform reads) decoded; empty when it cannot be.
    virtual std::optional<PixelImage> decodePicture(const std::vector<std::uint8_t>& bytes) = 0;
    // The picture as the bytes of a PNG file.
    virtual std::vector<std::uint8_t> encodePng(const PixelImage& picture) = 0;
    // Bytes in Windows-1251 as UTF-8 text; a byte that stands for no printable character
    // (a control code, one the code page leaves out) becomes '?'.
    virtual std::string fromWindows1251(const std::string& bytes) = 0;
    // The width and height in the header of a picture file (PNG, BMP, GIF), read without
    // decoding the picture; empty when the bytes are none of those or their header is damaged.
    virtual std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace rastrel
