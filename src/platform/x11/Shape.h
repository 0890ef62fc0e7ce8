// Sets a window's bounding and input regions from a 1-bit mask, so that exactly the
// masked pixels are drawn and receive the pointer.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>

#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

class ShapeSetter {
  public:
    // Keeps one depth-1 pixmap of the window's size, so that a change of shape allocates
    // nothing on either side.
    ShapeSetter(Display* display, Window window, int width, int height);

    // `mask` holds `height` rows of (width + 7) / 8 bytes, least significant bit first.
    void Apply(std::span<const std::uint8_t> mask);
    // Nothing of the window is drawn and every click goes to what lies below.
    void ApplyEmpty();

  private:
    Display* display_;
    Window window_;
    int width_;
    int height_;
    PixmapResource bitmap_;
    GcResource gc_;
};

}  // namespace floater::platform::x11
