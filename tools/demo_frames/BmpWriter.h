// Writes a canvas as a 24-bit uncompressed Windows bitmap (BITMAPINFOHEADER, rows stored
// bottom-up, each padded to a multiple of four bytes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Canvas.h"

namespace floater::demo {

[[nodiscard]] std::vector<std::uint8_t> EncodeBmp(const Canvas& canvas);

// Throws std::runtime_error when the file cannot be written.
void WriteBmp(const std::filesystem::path& path, const Canvas& canvas);

}  // namespace floater::demo
