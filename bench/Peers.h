// The libraries the reader is compared with, behind functions free of their headers:
// stb_image (4 channels) and SDL2's BMP loader followed by its conversion to 32-bit pixels.
//
// Each call decodes one whole file and frees what the library returned, as a program that
// shows frames would. With `check`, the pixels are also copied out (0x00RRGGBB, top row
// first) so the benchmark can see that the library read the picture right. Each returns
// false when the library does not read the file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace floater::bench {

using PixelCheck = std::vector<std::uint32_t>;

bool StbDecode(std::span<const std::uint8_t> file, PixelCheck* check = nullptr);
bool StbLoad(const char* path, PixelCheck* check = nullptr);

bool SdlDecode(std::span<const std::uint8_t> file, PixelCheck* check = nullptr);
bool SdlLoad(const char* path, PixelCheck* check = nullptr);

}  // namespace floater::bench
