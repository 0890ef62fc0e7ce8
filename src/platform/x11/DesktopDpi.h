// The dpi the desktop states for X clients: Xft.dpi among the resources of the root window
// (RESOURCE_MANAGER, as read when the display was opened), which GNOME, KDE and Xfce set for
// HiDPI screens and which X toolkits follow.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace floater::platform::x11 {

// nullopt when the desktop states none; a stated value that is no usable number counts as
// 96, a huge one as core::kMostDpi.
[[nodiscard]] std::optional<double> StatedDpi(Display* display);

}  // namespace floater::platform::x11
