// Sets a window's bounding and input regions from a 1-bit mask, so that exactly the
// masked pixels are drawn and receive the pointer. At a scale above 1 each bit of the mask
// stands for a block of scale x scale window pixels.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <vector>

#include "core/ChangedArea.h"
#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

// A shape goes to the server as rectangles when they take fewer bytes than the bitmap, which
// is so for a figure's outline (a few runs a row), else as a bitmap. Either way nothing is
// allocated per change on either side: the rectangle buffers are made at the start, the
// depth-1 pixmap of the window's size when a bitmap is first needed (making one also makes
// Xlib load the cursor library, which the rectangles never need).
class ShapeSetter {
  public:
    // `width` x `height` is the mask's size; the window is `scale` times that.
    ShapeSetter(Display* display, Window window, int width, int height, int scale);

    // `mask` holds `height` rows of (width + 7) / 8 bytes, least significant bit first.
    void Apply(std::span<const std::uint8_t> mask);
    // Nothing of the window is drawn and every click goes to what lies below.
    void ApplyEmpty();
    // Every click goes to what lies below; the window is drawn whole.
    void ApplyEmptyInput();

  private:
    void ApplyRectangles();
    void ApplyBitmap(std::span<const std::uint8_t> mask);
    void CreateBitmap();

    Display* display_;
    Window window_;
    int width_;
    int height_;
    int scale_;
    std::size_t rectangleLimit_;
    std::vector<core::Rect> bands_;
    std::vector<XRectangle> rectangles_;
    std::vector<std::uint8_t> scaledMask_;  // the bitmap's bits at a scale above 1
    PixmapResource bitmap_;
    GcResource gc_;
};

}  // namespace floater::platform::x11
