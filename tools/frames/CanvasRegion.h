// Rectangles of a canvas: a frame's part that lies on it, kept aside and put back (frames
// that go back to what was before them), or cleared (frames that go back to transparent).
#pragma once

#include <cstdint>

#include "Image.h"

namespace floater::frames {

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] int right() const { return x + width; }
    [[nodiscard]] int bottom() const { return y + height; }
};

// The part of a frame at (left, top), width x height, that lies on a canvas of
// canvasWidth x canvasHeight, or on `canvas`.
[[nodiscard]] Region OnCanvas(std::int64_t left, std::int64_t top, std::int64_t width,
                              std::int64_t height, int canvasWidth, int canvasHeight);
[[nodiscard]] Region OnCanvas(std::int64_t left, std::int64_t top, std::int64_t width,
                              std::int64_t height, const RgbaImage& canvas);

[[nodiscard]] RgbaImage CopyRegion(const RgbaImage& canvas, const Region& region);
void PutRegion(const RgbaImage& part, const Region& region, RgbaImage& canvas);
void FillRegion(const Region& region, Rgba colour, RgbaImage& canvas);

}  // namespace floater::frames
