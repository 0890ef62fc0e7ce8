// Saves an Image as an 8-bit RGB PNG, through libpng.
#pragma once

#include <filesystem>

#include "xharness/Image.h"

namespace floater::xharness {

// Throws std::invalid_argument for an empty image, std::runtime_error when the file cannot
// be written.
void writePng(const std::filesystem::path& path, const Image& image);

}  // namespace floater::xharness
