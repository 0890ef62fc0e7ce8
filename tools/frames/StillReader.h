// Reads still pictures of the other common kinds (BMP with or without alpha, JPEG, TGA, PSD,
// PNM ...) with stb_image, Debian's shared libstb; GIF and PNG go to giflib and libpng.
#pragma once

#include <string>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// Throws InputError when stb_image does not read the file either, or the picture is larger
// than floater-frames decodes of these kinds (25 million pixels; checked before decoding).
InputSummary ReadStill(const std::string& name, const Bytes& file, const FramePicker& pick,
                       const FrameSink& sink);

}  // namespace floater::frames
