// Sets a window's bounding and input regions from a 1-bit mask, so that exactly the
// masked pixels are drawn and receive the pointer.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>

namespace floater::platform::x11 {

// `mask` holds `height` rows of (width + 7) / 8 bytes, least significant bit first.
void ApplyShapeMask(Display* display, Window window, int width, int height,
                    std::span<const std::uint8_t> mask);

// Nothing of the window is drawn and every click goes to what lies below.
void ApplyEmptyShape(Display* display, Window window);

[[nodiscard]] bool MaskIsEmpty(std::span<const std::uint8_t> mask);

}  // namespace floater::platform::x11
