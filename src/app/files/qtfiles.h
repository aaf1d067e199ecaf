#pragma once

#include "platform/files.h"

namespace rastrel {

// Files on the real file system. Writing goes through a temporary file beside the target
// that replaces it only when every byte is on disk, or in place after a backup copy where
// a new file would lose the old one's hard links, owner or attributes (checkedfile.h).
class QtFiles : public Files {
public:
    WriteStatus writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    ReadResult readFile(const std::string& path, std::size_t limit) override;
    bool exists(const std::string& path) override;
    std::string workingFolder() override;
    std::string homeFolder() override;
    bool isWritableFolder(const std::string& path) override;
    std::string toWindows1251(const std::string& text) override;
    std::optional<PixelImage> decodePicture(const std::vector<std::uint8_t>& bytes) override;
    std::optional<PictureSize> pictureSize(const std::vector<std::uint8_t>& bytes) override;
    std::optional<PixelImage> decodeAcceptedPicture(const std::vector<std::uint8_t>& bytes,
                                                    const std::function<bool(PictureSize)>& accept,
                                                    bool& refused) override;
    std::vector<std::uint8_t> encodePng(const PixelImage& picture) override;
    std::string fromWindows1251(const std::string& bytes) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
};

}  // namespace rastrel
