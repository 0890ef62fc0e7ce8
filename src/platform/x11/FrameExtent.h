// Where a window manager's frame puts a client window: what a user sees as the window.
#pragma once

#include <X11/Xlib.h>

#include "core/Placement.h"

namespace floater::platform::x11 {

// The ancestor of `window` that is a child of the root (its frame, if it has one). False
// when the window is gone; X errors are the caller's to trap.
bool TopLevelOf(Display* display, Window window, Window& top);

// The area on the root that `window` covers with its frame (its own area where it has
// none), borders included. False when the window or its frame is gone.
bool FramedArea(Display* display, Window window, core::Rect& area);

}  // namespace floater::platform::x11
