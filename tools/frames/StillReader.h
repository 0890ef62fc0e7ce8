// Reads still pictures of the other common kinds (BMP with or without alpha, JPEG, TGA, PSD,
// PNM ...) with stb_image, Debian's shared libstb; GIF and PNG go to giflib and libpng.
#pragma once

#include <filesystem>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// Throws InputError when stb_image does not read the file either.
InputSummary ReadStill(const std::filesystem::path& path, const Bytes& file, const FrameSink& sink);

}  // namespace floater::frames
