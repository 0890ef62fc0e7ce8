#include "platform/x11/PictureVisual.h"

#include <X11/Xutil.h>

namespace floater::platform::x11 {

PictureVisual ScreenVisual(Display* display) {
    const int screen = DefaultScreen(display);
    return {DefaultVisual(display, screen), DefaultDepth(display, screen), false};
}

std::optional<PictureVisual> FindAlphaVisual(Display* display) {
    XVisualInfo info{};
    if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info) == 0) {
        return std::nullopt;
    }
    if (info.red_mask != 0xFF0000 || info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF) {
        return std::nullopt;
    }
    return PictureVisual{info.visual, 32, true};
}

}  // namespace floater::platform::x11
