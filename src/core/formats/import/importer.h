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
// Every file up to it is read within bounds, so the import runs on the window's thread: the
// worst cases measured (tests/formats/boundedimport_test.cpp, tests/app/pictureimport_test.cpp,
// getrusage in a child process, RelWithDebInfo, this 15-core machine) are a .csw of 16 million
// pulses, 0.12 s of CPU and 17 MiB more than the file; a .tzx of 12000 sets, 0.04 s and 10 MiB;
// a .tap of 8 million blocks, 0.08 s and under 1 MiB; a picture of 64 sets at scale 3, 0.05 s and
// 35 MiB. A file that would cost more is refused before anything large is allocated. The
// program itself, started on a 32 MiB .tap of zeros (under /usr/bin/time -v, offscreen), spent
// 0.22 s of CPU and 33 MiB more peak memory than on a one-set tape: the file's own bytes.
constexpr std::size_t maxImportBytes = std::size_t{32} << 20;

// Decodes a picture file (PNG, BMP, GIF); empty when it cannot. The program passes QImage's.
using PictureDecoder = std::function<std::optional<PixelImage>(const std::vector<std::uint8_t>&)>;
// The size in a picture file's header, read without decoding it; empty when it has none.
using PictureMeasure = std::function<std::optional<PictureSize>(const std::vector<std::uint8_t>&)>;

// The sets in a file of any kind the readers know, chosen by detectFileKind; a file that
// fits none is refused with a message naming the kinds that are accepted. A Rastrel font
// file gives its sets as the Spectrum keeps them: a pixel stored as neither 0 nor 1 is clear.
// A picture is measured first, when measurePicture is given, and one of a size that holds no
// font or is too large to read (pictureSizeProblem) is refused before it is decoded.
ImportResult importSets(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                        const PictureDecoder& decodePicture, const PictureMeasure& measurePicture = {});

// Decodes a picture file once accept has passed the size in its header (see
// Files::decodeAcceptedPicture); empty when it cannot, or when accept refused, which refused tells.
using PictureReader = std::function<std::optional<PixelImage>(
    const std::vector<std::uint8_t>&, const std::function<bool(PictureSize)>& accept, bool& refused)>;
// The same, a picture measured and decoded by one reader.
ImportResult importSetsReadingPictures(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                                      const PictureReader& readPicture);

}  // namespace rastrel
