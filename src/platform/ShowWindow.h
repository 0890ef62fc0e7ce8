// Showing and hiding windows by their native handle. Hiding the application's window
// takes the program off taskbars and pagers; its forms stay on screen.
#pragma once

#include "platform/base/Types.h"

namespace floater::platform {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// True when the window was visible before the call.
bool ShowWindow(HWND window, int command);

}  // namespace floater::platform
