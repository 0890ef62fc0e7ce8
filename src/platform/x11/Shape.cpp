#include "platform/x11/Shape.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>

#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

namespace {

constexpr std::array kShapeKinds = {ShapeBounding, ShapeInput};

}  // namespace

void ApplyShapeMask(Display* display, Window window, int width, int height,
                    std::span<const std::uint8_t> mask) {
    PixmapResource bitmap(display,
                          XCreatePixmap(display, window, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 1));
    GcResource gc(display, XCreateGC(display, bitmap.get(), 0, nullptr));
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = XYBitmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(mask.data()));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 8;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 8;
    image.depth = 1;
    image.bytes_per_line = (width + 7) / 8;
    image.bits_per_pixel = 1;
    XInitImage(&image);
    XSetForeground(display, gc.get(), 1);
    XSetBackground(display, gc.get(), 0);
    XPutImage(display, bitmap.get(), gc.get(), &image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    for (int kind : kShapeKinds) {
        XShapeCombineMask(display, window, kind, 0, 0, bitmap.get(), ShapeSet);
    }
}

void ApplyEmptyShape(Display* display, Window window) {
    for (int kind : kShapeKinds) {
        XShapeCombineRectangles(display, window, kind, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    }
}

bool MaskIsEmpty(std::span<const std::uint8_t> mask) {
    return std::all_of(mask.begin(), mask.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace floater::platform::x11
