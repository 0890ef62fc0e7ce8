// Writes a window frame as the plainest BMP there is: 24 bits per pixel, BITMAPINFOHEADER,
// rows bottom-up, which floater and every image viewer read.
#pragma once

#include <filesystem>

#include "WindowFrame.h"

namespace floater::frames {

// Throws std::filesystem::filesystem_error when the file cannot be written.
void WriteBmp(const std::filesystem::path& path, const WindowFrame& frame);

}  // namespace floater::frames
