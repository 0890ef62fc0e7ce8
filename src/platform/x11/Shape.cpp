/*
 * Turns a 1-bit mask into the window's shape: Apply has the mask cut into bands, sends them as
 * scaled rectangles if they fit the limit, and otherwise uploads a bitmap. Both routes set the
 * bounding region first, which Apply then copies to the input region. The buffers, pixmap and
 * graphics context are kept between calls, while the two empty variants bypass them.
 */
#include "platform/x11/Shape.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <array>

#include "core/BlockScale.h"
#include "core/ColourKey.h"
#include "core/MaskBands.h"

namespace floater::platform::x11 {

namespace {

constexpr std::array kShapeKinds = {ShapeBounding, ShapeInput};

}  // namespace

// The limit is the bitmap's size in bytes over that of one rectangle: a 200 x 100 mask at scale 1
// has 25 * 100 = 2500 bytes, so at 8 bytes each 312 rectangles.
ShapeSetter::ShapeSetter(Display* display, Window window, int width, int height, int scale)
    : display_(display),
      window_(window),
      width_(width),
      height_(height),
      scale_(scale),
      rectangleLimit_(core::MaskRowBytes(width * scale) * static_cast<std::size_t>(height * scale) /
                      sizeof(XRectangle)) {
    // Runs in a row have a clear pixel between them, so a row 5 wide holds at most 5 / 2 + 1 = 3.
    const std::size_t mostInOneRow = static_cast<std::size_t>(width) / 2 + 1;
    bands_.reserve(rectangleLimit_ + mostInOneRow);
    rectangles_.reserve(rectangleLimit_);
}

// The input region copies the bounding one on the server.
void ShapeSetter::Apply(std::span<const std::uint8_t> mask) {
    if (core::MaskBands(mask, width_, height_, rectangleLimit_, bands_)) {
        ApplyRectangles();
    } else {
        ApplyBitmap(mask);
    }
    XShapeCombineShape(display_, window_, ShapeInput, 0, 0, window_, ShapeBounding, ShapeSet);
}

void ShapeSetter::ApplyRectangles() {
    rectangles_.clear();
    for (const core::Rect& band : bands_) {
        const core::Rect scaled = core::ScaledRect(band, scale_);
        rectangles_.push_back({static_cast<short>(scaled.x), static_cast<short>(scaled.y),
                               static_cast<unsigned short>(scaled.width),
                               static_cast<unsigned short>(scaled.height)});
    }
    // YXBanded promises the server bands sorted by y, then x; one common scale keeps the order the
    // bands came in.
    XShapeCombineRectangles(display_, window_, ShapeBounding, 0, 0, rectangles_.data(),
                            static_cast<int>(rectangles_.size()), ShapeSet, YXBanded);
}

void ShapeSetter::CreateBitmap() {
    const int width = width_ * scale_;
    const int height = height_ * scale_;
    bitmap_ =
        PixmapResource(display_, XCreatePixmap(display_, window_, static_cast<unsigned>(width),
                                               static_cast<unsigned>(height), 1));
    if (scale_ > 1) {
        scaledMask_.resize(core::MaskRowBytes(width) * static_cast<std::size_t>(height));
    }
    // A graphics context only works with drawables of its own depth, so it is made from the
    // depth-1 pixmap and not from the window.
    gc_ = GcResource(display_, XCreateGC(display_, bitmap_.get(), 0, nullptr));
    // An XYBitmap paints set bits in the foreground and clear ones in the background; the
    // defaults, 0 and 1, would invert the shape.
    XSetForeground(display_, gc_.get(), 1);
    XSetBackground(display_, gc_.get(), 0);
}

// The server turns the bitmap into a region.
void ShapeSetter::ApplyBitmap(std::span<const std::uint8_t> mask) {
    if (!bitmap_) CreateBitmap();
    if (scale_ > 1) {
        core::ExpandMaskBlocks(mask, width_, height_, scale_, scaledMask_);
        mask = scaledMask_;
    }
    const int width = width_ * scale_;
    const int height = height_ * scale_;
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = XYBitmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(mask.data()));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 8;
    image.bitmap_bit_order = LSBFirst;
    // Rows end at a whole byte, as in the mask: 10 pixels take 2 bytes.
    image.bitmap_pad = 8;
    image.depth = 1;
    image.bytes_per_line = (width + 7) / 8;
    image.bits_per_pixel = 1;
    XInitImage(&image);
    XPutImage(display_, bitmap_.get(), gc_.get(), &image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XShapeCombineMask(display_, window_, ShapeBounding, 0, 0, bitmap_.get(), ShapeSet);
}

// A truly empty region makes some compositing managers (metacity, mutter) keep painting the
// last region with the window's current pixels; one pixel outside the window shows nothing
// and takes no click, and every compositor repaints for it.
void ShapeSetter::ApplyEmpty() {
    XRectangle outside{-1, -1, 1, 1};
    for (int kind : kShapeKinds) {
        XShapeCombineRectangles(display_, window_, kind, 0, 0, &outside, 1, ShapeSet, Unsorted);
    }
}

void ShapeSetter::ApplyEmptyInput() {
    XRectangle outside{-1, -1, 1, 1};
    XShapeCombineRectangles(display_, window_, ShapeInput, 0, 0, &outside, 1, ShapeSet, Unsorted);
}

}  // namespace floater::platform::x11
