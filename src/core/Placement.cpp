/*
 * Centres a window on the primary monitor.
 */
#include "core/Placement.h"

#include <algorithm>

namespace floater::core {

Point FirstPlacement(const Rect& primary, std::int32_t windowWidth, std::int32_t windowHeight,
                     const Point& desktopOrigin) {
    const std::int32_t x = primary.x + (primary.width - windowWidth) / 2;
    const std::int32_t y = primary.y + (primary.height - windowHeight) / 2;
    // A window larger than the monitor centres to a corner outside it; this keeps the corner from
    // lying left of or above the desktop.
    return {std::max(x, desktopOrigin.X), std::max(y, desktopOrigin.Y)};
}

}  // namespace floater::core
