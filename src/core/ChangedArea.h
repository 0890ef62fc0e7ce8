// The smallest rectangle that holds every pixel in which two pictures of one size differ,
// so that only that much is sent to the X server.
#pragma once

#include <cstdint>
#include <span>

namespace floater::core {

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool Empty() const { return width == 0 || height == 0; }
    friend bool operator==(const Area&, const Area&) = default;
};

// Both spans hold width x height pixels, top row first.
[[nodiscard]] Area ChangedArea(std::span<const std::uint32_t> before,
                               std::span<const std::uint32_t> after, int width, int height);

}  // namespace floater::core
