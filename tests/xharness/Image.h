// Pixels read back from the screen, 0x00RRGGBB, top row first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "xharness/Geometry.h"

namespace floater::xharness {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t colour = 0);

    [[nodiscard]] std::uint32_t at(int x, int y) const;
    // How many pixels are exactly `colour`.
    [[nodiscard]] int countColour(std::uint32_t colour) const;
};

// The smallest rectangle holding every pixel of `colour` in `image`, if there is one.
[[nodiscard]] std::optional<Rect> boundsOf(const Image& image, std::uint32_t colour);

}  // namespace floater::xharness
