#pragma once

#include <string>

#include "formats/import/importresult.h"
#include "formats/pixelimage.h"

namespace rastrel {

// The picture layout of a set: 16 × 6 cells of 8 × 8 pixels, characters 32..127 left to
// right, top to bottom (128 × 48 pixels); the sets stacked top to bottom. A picture may be
// enlarged k times (k whole): 128·k wide, 48·k·n high for n sets.
constexpr int pictureColumns = 16;
constexpr int pictureRows = 6;
constexpr int pictureSetWidth = pictureColumns * glyphSize;  // 128
constexpr int pictureSetHeight = pictureRows * glyphSize;    // 48

// The largest scale read, and the most pixels: a picture is decoded whole, at most four bytes
// a pixel (a one-bit or indexed picture is read in its own form, one bit or byte a pixel) and
// at most twice over where a decoder's form must be converted, so 2^22 pixels (16 MiB at four
// bytes a pixel) keep its reading within 64 MiB. That is 64 sets at scale 3 (384 × 9216), or
// 16 sets at scale 4, or one set at scale 16.
constexpr int maxPictureScale = 16;
constexpr long long maxPicturePixels = 1LL << 22;

// Why a picture of this size cannot be read, as a Russian sentence; empty when it can: its
// width is not 128·k or its height not 48·k·n, its scale k is over maxPictureScale, it holds
// more than 64 sets, or it has more than maxPicturePixels pixels.
std::string pictureSizeProblem(int width, int height);

// Which pixels are ink: when any pixel of the picture is not fully opaque, the picture
// marks paper with transparency and a pixel at least half opaque (alpha >= 128) is ink;
// otherwise a pixel darker than half brightness (0.299 R + 0.587 G + 0.114 B < 127.5) is.
// A one-bit or indexed picture is told per colour of its table (transparency marks paper when
// a colour a pixel uses is not opaque), then read in its own form. An enlarged picture is read
// at the centre pixel of each block, so smoothing at the edges of the blocks does not matter.
// Rows or a colour table that do not hold every pixel of the size are refused as damaged.
ImportResult readPictureSets(const PixelImage& image);

}  // namespace rastrel
