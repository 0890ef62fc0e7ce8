// Writes an Image as an 8-bit RGB PNG. The pixels are stored, not compressed (deflate
// "stored" blocks), which every PNG reader accepts; no libpng needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "xharness/Image.h"

namespace floater::xharness {

[[nodiscard]] std::vector<std::uint8_t> encodePng(const Image& image);
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, const Image& image);

}  // namespace floater::xharness
