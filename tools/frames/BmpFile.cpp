/*
 * Packs each pixel of a window frame into a 0x00RRGGBB word, in the frame's own order, and has
 * bmpfile encode and write them.
 */
#include "BmpFile.h"

#include <cstdint>
#include <vector>

#include "bmpfile/Bmp24.h"

namespace floater::frames {

void WriteBmp(const std::filesystem::path& path, const WindowFrame& frame) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(frame.size());
    for (const Rgb p : frame)
        pixels.push_back(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
    bmpfile::WriteFile(path, bmpfile::EncodeBmp24(kWindowSide, kWindowSide, pixels));
}

}  // namespace floater::frames
