// The input region of a surface from a 1-bit mask: the rectangles of its runs of set bits,
// so exactly the masked pixels take the pointer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/ChangedArea.h"

struct wl_compositor;
struct wl_surface;

namespace floater::platform::wayland {

class InputRegion {
  public:
    InputRegion(wl_compositor* compositor, int width, int height);

    // `mask` holds `height` rows of MaskRowBytes(width) bytes, least significant bit first;
    // takes effect with the surface's next commit.
    void Apply(wl_surface* surface, std::span<const std::uint8_t> mask);
    // No pixel takes the pointer.
    void ApplyEmpty(wl_surface* surface);

  private:
    wl_compositor* compositor_;
    int width_;
    int height_;
    std::vector<core::Rect> bands_;
};

}  // namespace floater::platform::wayland
