#include "formats/export/pictureexport.h"

#include "formats/import/pictureimport.h"

namespace rastrel {

// A picture row holds one row of sixteen characters side by side, each its byte as it is.
PixelImage writePictureSets(const std::vector<SpectrumSet>& sets)
{
    constexpr std::uint32_t paper = 0xFFFFFFFF, ink = 0xFF000000;
    constexpr std::size_t bytesPerLine = pictureSetWidth / 8;
    std::vector<std::uint8_t> rows(sets.size() * pictureSetHeight * bytesPerLine);
    std::uint8_t* out = rows.data();
    for (const SpectrumSet& set : sets)
        for (int r = 0; r < pictureRows; ++r)
            for (int y = 0; y < glyphSize; ++y)
                for (int column = 0; column < pictureColumns; ++column)
                    *out++ = set[static_cast<std::size_t>((r * pictureColumns + column) * glyphSize + y)];
    return ownedPicture(PixelFormat::mono, pictureSetWidth, pictureSetHeight * static_cast<int>(sets.size()),
                        bytesPerLine, std::move(rows), {paper, ink});
}

}  // namespace rastrel
