// The density of the screen on Windows: the process declares itself aware of each monitor's
// DPI, so the system never stretches its pixels, and the form draws each of its pixels as a
// block of the monitor's scale instead, which keeps the figure's apparent size and its edges
// sharp.
#pragma once

#include <cstdint>

#include "platform/win32/Windows.h"

namespace floater::platform::win32 {

// Declares the process aware of each monitor's DPI; called before any window exists.
void DeclareDpiAwareness();

// Screen pixels per form pixel at `dpi`: its whole multiples of 96, at least 1 (120 and 144
// give 1, 192 gives 2).
[[nodiscard]] std::int32_t ScaleAtDpi(UINT dpi);

// The scale of the monitor `window` is on, as the system gives its DPI to this process.
[[nodiscard]] std::int32_t ScaleOf(::HWND window);

}  // namespace floater::platform::win32
