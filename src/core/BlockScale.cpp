/*
 * Enlarges pictures and one-bit masks by a whole number, turning each source pixel or bit into a
 * square block. Both functions write into storage the caller has already sized. A picture can be
 * updated one rectangle at a time, whereas a mask is rebuilt whole.
 */
#include "core/BlockScale.h"

#include <algorithm>
#include <cstddef>

#include "core/ColourKey.h"

namespace floater::core {

void ExpandBlocks(std::span<const std::uint32_t> from, int width, const Rect& area,
                  std::int32_t scale, std::span<std::uint32_t> to) {
    const auto step = static_cast<std::size_t>(scale);
    const std::size_t toWidth = static_cast<std::size_t>(width) * step;
    const std::size_t blockRow = static_cast<std::size_t>(area.width) * step;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* row = from.data() + static_cast<std::size_t>(y) * width;
        // With width 10, scale 3 and an area starting at (2, 1), this is pixel 1 * 3 * 30 + 2 * 3
        // = 96.
        std::uint32_t* first = to.data() + static_cast<std::size_t>(y) * step * toWidth +
                               static_cast<std::size_t>(area.x) * step;
        std::uint32_t* at = first;
        for (int x = area.x; x < area.x + area.width; ++x) at = std::fill_n(at, step, row[x]);
        // The top line of the blocks is finished, so the other step - 1 lines are copies of it.
        for (std::size_t copy = 1; copy < step; ++copy) {
            std::copy_n(first, blockRow, first + copy * toWidth);
        }
    }
}

void ExpandMaskBlocks(std::span<const std::uint8_t> mask, int width, int height, std::int32_t scale,
                      std::span<std::uint8_t> to) {
    const std::size_t rowBytes = MaskRowBytes(width);
    const int toWidth = width * scale;
    const std::size_t toRowBytes = MaskRowBytes(toWidth);
    // The loop below only sets bits, so whatever `to` held must be cleared first.
    std::fill(to.begin(), to.end(), std::uint8_t{0});
    for (int y = 0; y < height * scale; ++y) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y / scale) * rowBytes;
        std::uint8_t* toRow = to.data() + static_cast<std::size_t>(y) * toRowBytes;
        for (int x = 0; x < toWidth; ++x) {
            // At scale 3, x = 7 reads source bit 2 and sets bit 7 of byte 0.
            const int from = x / scale;
            if ((row[from / 8] >> (from % 8) & 1U) == 0) continue;
            toRow[x / 8] = static_cast<std::uint8_t>(toRow[x / 8] | 1U << (x % 8));
        }
    }
}

}  // namespace floater::core
