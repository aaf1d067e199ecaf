#pragma once

#include <vector>

#include "formats/pixelimage.h"
#include "formats/spectrumset.h"

namespace rastrel {

// The sets in the picture layout readPictureSets reads, at scale 1 (128 × 48 per set, the
// sets top to bottom), ink opaque black and paper opaque white, so the picture reads back
// as the same sets. The program encodes it as PNG.
PixelImage writePictureSets(const std::vector<SpectrumSet>& sets);

}  // namespace rastrel
