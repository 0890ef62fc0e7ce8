// The visual and depth a window's pixels are kept in: the screen's own, or a 32-bit TrueColor
// one whose top byte is alpha, so that compositing managers (and X servers that only
// composite, as XWayland under some Wayland compositors) see through where alpha is 0
// even when they do not apply the window's shape.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace floater::platform::x11 {

struct PictureVisual {
    Visual* visual = nullptr;
    int depth = 0;
    bool alpha = false;  // pixels are 0xAARRGGBB
};

[[nodiscard]] PictureVisual ScreenVisual(Display* display);

// A 32-bit TrueColor visual with red, green and blue at 0xFF0000, 0xFF00 and 0xFF, when the
// server offers one.
[[nodiscard]] std::optional<PictureVisual> FindAlphaVisual(Display* display);

}  // namespace floater::platform::x11
