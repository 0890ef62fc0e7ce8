// Where the window goes when it is first shown: centred on the primary monitor,
// never left of or above the desktop's edge.
#pragma once

#include <cstdint>

namespace floater::core {

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// `primary` is the primary monitor in desktop coordinates; `desktopOrigin` is the
// desktop's top-left corner. Halving drops the fraction (truncation towards zero).
[[nodiscard]] Point FirstPlacement(const Rect& primary, std::int32_t windowWidth,
                                   std::int32_t windowHeight, const Point& desktopOrigin);

}  // namespace floater::core
