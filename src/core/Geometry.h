// Places and areas in whole pixels: a monitor, a window's or a dialog's place, the part of
// a picture that changed, a band of a shape.
#pragma once

#include <cstdint>

namespace floater::core {

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    [[nodiscard]] bool Empty() const { return width == 0 || height == 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest area holding both; an empty one adds nothing.
[[nodiscard]] Rect Union(const Rect& a, const Rect& b);

// A place on the screen or in a picture; the class-like layer calls it TPoint, hence X and Y.
struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace floater::core
