// Writes the plainest BMP there is, which floater and every image viewer read: 24 bits a
// pixel, BITMAPINFOHEADER, rows bottom-up and padded to four bytes. The demo frames, the
// floater-frames tool and the tests' frames are all written by it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace floater::bmpfile {

// `pixels` are width * height values 0x00RRGGBB, top row first.
[[nodiscard]] std::vector<std::uint8_t> EncodeBmp24(int width, int height,
                                                    std::span<const std::uint32_t> pixels);

// Writes `bytes` as the whole of `path`. Throws std::filesystem::filesystem_error when it
// cannot.
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace floater::bmpfile
