// The visual and depth a window's pixels are kept in: the screen's own, or a 32-bit TrueColor
// one whose top byte is alpha.
//
// Alpha is taken only on XWayland: there some Wayland compositors (wlroots, Smithay) ignore
// the X shape and show a window by its alpha alone. On an X server of its own a 32-bit window
// is composited into its 24-bit parent by the server, and inside a manager's frame, whose
// shape follows the window's a moment later, it flickers with the pixels the server kept
// outside the old shape; the shape alone does the see-through there. FLOATER_VISUAL=argb or
// =screen chooses for tests.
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
// server offers one and the window should have alpha (see above).
[[nodiscard]] std::optional<PictureVisual> FindAlphaVisual(Display* display);

// Whether the server is XWayland: its own extension, or (before it had one) the names it
// gives its outputs.
[[nodiscard]] bool IsXWayland(Display* display);

}  // namespace floater::platform::x11
