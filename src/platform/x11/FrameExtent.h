// Where a window manager's frame puts a client window: what a user sees as the window.
#pragma once

#include <X11/Xlib.h>

#include "core/Placement.h"

namespace floater::platform::x11 {

// The area on the root that `window` covers with its frame (its own area where it has
// none), borders included. False when the window or its frame is gone.
bool FramedArea(Display* display, Window window, core::Rect& area);

}  // namespace floater::platform::x11
