// What the Wine tests share: the window managers they run under and acting as one.
#pragma once

// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include "xharness/WmTest.h"
// The rest after it.
#include <X11/Xlib.h>

#include <initializer_list>

#include "xharness/XClient.h"

namespace floater::winetest {

namespace xh = floater::xharness;

inline constexpr xh::WmKind kWineWms[] = {xh::WmKind::NoWm, xh::WmKind::Openbox};

// Sends WM_DELETE_WINDOW to `window`, as a window manager does on a close request.
void sendDeleteWindow(const xh::XClient& x, Window window);

// Presses the keys in turn and releases them the other way round, through XTest, as the user
// does: {XK_Alt_L, XK_F4} is Alt+F4.
void pressKeys(const xh::XClient& x, std::initializer_list<KeySym> keys);

}  // namespace floater::winetest
