#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/pixelimage.h"
#include "platform/filestamp.h"

namespace rastrel {

// How a write ended; failed is a fault of no kind named here (an I/O error, a loop of links).
enum class WriteStatus {
    written,
    failed,
    notRegularFile,
    noSpace,             // the disk or the user's quota is full
    noPermission,        // the folder or the file may not be written by this user
    readOnlyFile,        // the file has no write permission
    readOnlyFileSystem,  // the file system is mounted read-only
    tooLarge,            // past the largest file the process may write (RLIMIT_FSIZE) or the file system holds
    folderMissing,       // the folder to write in does not exist
    nameTooLong,
};
// How a read ended; cannotRead is a fault of no kind named here.
enum class ReadStatus { ok, cannotRead, notRegularFile, missing, noPermission, tooLarge, nameTooLong };

struct ReadResult {
    ReadStatus status = ReadStatus::cannotRead;
    std::vector<std::uint8_t> bytes;
    // The file's size in bytes when it is tooLarge, otherwise 0.
    std::uint64_t size = 0;
    // The file's stamp (see Files::stamp) as it was when read, when the files tell it with the
    // read; none otherwise.
    std::optional<FileStamp> stamp;
};

// Files and text encoding of the platform.
class Files {
public:
    virtual ~Files() = default;
    // Writes the whole file or nothing: an existing file is replaced only once every byte
    // is on the disk. On any failure the old file is as it was; a target that exists and is
    // not a regular file (a device, a FIFO, a folder) is not touched. The file keeps what it
    // belongs to: its other hard links, owner, group, permissions, extended attributes and
    // access control list.
    virtual WriteStatus writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // Reads a regular file of at most limit bytes, never waiting on a FIFO or a device. A
    // larger one is refused before anything is read: tooLarge, with its size.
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
    // The file at path as it is now, links followed; empty when there is none (or it
    // cannot be looked at).
    virtual std::optional<FileStamp> stamp(const std::string& path) = 0;
    // The width and height in the header of a picture file (PNG, BMP, GIF), read without
    // decoding the picture; empty when the bytes are none of those or their header is damaged.
    virtual std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes) = 0;
    // The picture decoded once accept has passed the size in its header, before a pixel is
    // decoded; empty when the bytes are no picture or a damaged one, or when accept refused
    // it, which refused then tells. pictureSize and then decodePicture unless the platform
    // reads both with one decoder, which the program's does.
    virtual std::optional<PixelImage> decodeAcceptedPicture(const std::vector<std::uint8_t>& bytes,
                                                            const std::function<bool(PictureSize)>& accept,
                                                            bool& refused)
    {
        return decodeIfAccepted(
            bytes, accept, refused, [this](const auto& picture) { return pictureSize(picture); },
            [this](const auto& picture) { return decodePicture(picture); });
    }
};

}  // namespace rastrel
