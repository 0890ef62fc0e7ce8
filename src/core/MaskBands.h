// A 1-bit mask as rectangles the way the SHAPE extension takes them fastest, YX-banded:
// each run of set bits in a row is a rectangle one row high, and a row whose runs are the
// same as the row above only makes the rectangles above one row taller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Geometry.h"

namespace floater::core {

// `mask` holds `height` rows of MaskRowBytes(width) bytes, least significant bit first;
// bits past `width` are clear. Fills `bands` and returns true, or returns false as soon as
// more than `limit` rectangles would be needed. `bands` allocates nothing once it has room
// for `limit` + width / 2 + 1 rectangles.
bool MaskBands(std::span<const std::uint8_t> mask, int width, int height, std::size_t limit,
               std::vector<Rect>& bands);

}  // namespace floater::core
