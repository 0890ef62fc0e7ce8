// What the Wine tests share: the window managers they run under and acting as one.
#pragma once

// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include "xharness/WmTest.h"
// The rest after it.
#include <X11/Xlib.h>

#include "xharness/XClient.h"

namespace floater::winetest {

namespace xh = floater::xharness;

inline constexpr xh::WmKind kWineWms[] = {xh::WmKind::NoWm, xh::WmKind::Openbox};

// Sends WM_DELETE_WINDOW to `window`, as a window manager does on a close request.
void sendDeleteWindow(const xh::XClient& x, Window window);

// Presses and releases Alt+F4 through XTest, as the user does.
void pressAltF4(const xh::XClient& x);

}  // namespace floater::winetest
