/*
 * Clips a frame's rectangle to a canvas, then copies, restores or fills the pixels inside it. The
 * clipping comes first: the pixel loops do no clipping of their own and rely on a Region that lies
 * on the canvas.
 */
#include "CanvasRegion.h"

#include <algorithm>

namespace floater::frames {

Region OnCanvas(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                int canvasWidth, int canvasHeight) {
    // On a canvas 10 wide, left -5 and width 20 give x = 0 and right = 10. With left 12 both
    // become 10 and the width is 0: the lower bound x on the right edge keeps the width from going
    // negative.
    const std::int64_t x = std::clamp<std::int64_t>(left, 0, canvasWidth);
    const std::int64_t y = std::clamp<std::int64_t>(top, 0, canvasHeight);
    const std::int64_t right = std::clamp<std::int64_t>(left + width, x, canvasWidth);
    const std::int64_t bottom = std::clamp<std::int64_t>(top + height, y, canvasHeight);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(right - x),
            static_cast<int>(bottom - y)};
}

Region OnCanvas(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                const RgbaImage& canvas) {
    return OnCanvas(left, top, width, height, canvas.width, canvas.height);
}

RgbaImage CopyRegion(const RgbaImage& canvas, const Region& region) {
    if (region.empty()) return {};
    RgbaImage part(region.width, region.height);
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x)
            part.at(x, y) = canvas.at(region.x + x, region.y + y);
    }
    return part;
}

// The region must be the one the part was copied with; an empty one changes nothing.
void PutRegion(const RgbaImage& part, const Region& region, RgbaImage& canvas) {
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x)
            canvas.at(region.x + x, region.y + y) = part.at(x, y);
    }
}

void FillRegion(const Region& region, Rgba colour, RgbaImage& canvas) {
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int x = region.x; x < region.right(); ++x) canvas.at(x, y) = colour;
    }
}

}  // namespace floater::frames
