#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/import/importresult.h"
#include "formats/pixelimage.h"

namespace rastrel {

// The most a file offered for import may hold: a recorded tape of 64 sets stays well below.
constexpr std::size_t maxImportBytes = std::size_t{32} << 20;

// Decodes a picture file (PNG, BMP, GIF); empty when it cannot. The program passes QImage's.
using PictureDecoder = std::function<std::optional<PixelImage>(const std::vector<std::uint8_t>&)>;

// The sets in a file of any kind the readers know, chosen by detectFileKind; a file that
// fits none is refused with a message naming the kinds that are accepted. A Rastrel font
// file gives its sets as the Spectrum keeps them: a pixel stored as neither 0 nor 1 is clear.
ImportResult importSets(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                        const PictureDecoder& decodePicture);

}  // namespace rastrel
