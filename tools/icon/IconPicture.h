// The demo figure as a square picture with an alpha channel, at one of the icon's sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace floater::icon {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;  // 0: see-through
};

struct IconPicture {
    int size = 0;              // width and height
    std::vector<Rgba> pixels;  // size * size, top row first
};

// The figure on `frame` (its non-white pixels), cut to a square around it and scaled to
// `size`: each icon pixel covers its share of the frame, so the figure's edges are soft and
// white counts as see-through.
[[nodiscard]] IconPicture ScaleFigure(const demo::Canvas& frame, int size);

}  // namespace floater::icon
