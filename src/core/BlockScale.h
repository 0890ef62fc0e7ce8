// A picture shown at a whole-number scale: each of its pixels an n x n block of screen
// pixels, without smoothing, so pixel art stays sharp.
#pragma once

#include <cstdint>
#include <span>

#include "core/Geometry.h"

namespace floater::core {

[[nodiscard]] constexpr Rect ScaledRect(const Rect& rect, std::int32_t scale) {
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

// The picture pixel a screen pixel lies in, also left of or above the picture.
[[nodiscard]] constexpr std::int32_t PicturePixelOf(std::int32_t screen, std::int32_t scale) {
    return screen >= 0 ? screen / scale : -((scale - 1 - screen) / scale);
}

// Writes `area` of `from` (`width` pixels a row) into `to` (width * scale a row) as blocks.
void ExpandBlocks(std::span<const std::uint32_t> from, int width, const Rect& area,
                  std::int32_t scale, std::span<std::uint32_t> to);

// `mask` (`height` rows of MaskRowBytes(width), least significant bit first) as a mask of
// (width * scale) x (height * scale) in `to`, each bit a block.
void ExpandMaskBlocks(std::span<const std::uint8_t> mask, int width, int height, std::int32_t scale,
                      std::span<std::uint8_t> to);

}  // namespace floater::core
