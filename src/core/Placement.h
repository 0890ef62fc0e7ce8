// Where the window goes when it is first shown: centred on the primary monitor,
// never left of or above the desktop's edge.
#pragma once

#include <cstdint>

#include "core/Geometry.h"

namespace floater::core {

// `primary` is the primary monitor in desktop coordinates; `desktopOrigin` is the
// desktop's top-left corner. Halving drops the fraction (truncation towards zero).
[[nodiscard]] Point FirstPlacement(const Rect& primary, std::int32_t windowWidth,
                                   std::int32_t windowHeight, const Point& desktopOrigin);

}  // namespace floater::core
