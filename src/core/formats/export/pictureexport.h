#pragma once

#include <vector>

#include "formats/pixelimage.h"
#include "formats/spectrumset.h"

namespace rastrel {

// The sets in the picture layout readPictureSets reads, at scale 1 (128 × 48 per set, the
// sets top to bottom), as a one-bit picture: a set bit is ink, opaque black, a clear one paper,
// opaque white (the table white, black), so the picture reads back as the same sets. The
// program encodes it as PNG.
PixelImage writePictureSets(const std::vector<SpectrumSet>& sets);

}  // namespace rastrel
