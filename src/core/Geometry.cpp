/*
 * Joins two rectangles into the one that encloses both.
 */
#include "core/Geometry.h"

#include <algorithm>

namespace floater::core {

Rect Union(const Rect& a, const Rect& b) {
    // Checked first, since an empty rectangle's position would otherwise stretch the result
    // towards it.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const std::int32_t left = std::min(a.x, b.x);
    const std::int32_t top = std::min(a.y, b.y);
    const std::int32_t right = std::max(a.x + a.width, b.x + b.width);
    const std::int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace floater::core
