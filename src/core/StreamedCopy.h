// Writing pixels to memory that another process reads, such as a segment shared with the X
// server: the program never reads it back, and the stores bypass the cache, so the lines
// the other side holds need not travel back to the program's processor first.
#pragma once

#include <cstdint>
#include <span>

#include "core/Geometry.h"

namespace floater::core {

// Copies `area` of `from` into the same place of `to`, both `width` pixels a row.
void StreamArea(std::span<const std::uint32_t> from, std::span<std::uint32_t> to, int width,
                Rect area);

}  // namespace floater::core
