/*
 * Reads pixels back from the X server as images. Root grabs are clipped to the screen and
 * converted to 8-bit RGB through the image's channel masks; the full-screen and single-pixel reads
 * are built on them. A window's own pixels are copied without conversion.
 */
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "xharness/XClient.h"

namespace floater::xharness {

namespace {

// One colour channel of a TrueColor pixel scaled to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would give a shift as wide as the type and then a division by zero.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    // Multiplying before dividing keeps the precision. With mask 0xF800 and pixel 0x8000, shift is
    // 11, maximum 31 and the field 16, giving 16 * 255 / 31 = 131.
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / maximum);
}

std::uint32_t toRgb(const XImage& image, unsigned long pixel) {
    return channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
           channel(pixel, image.blue_mask);
}

// On an 800x600 screen {-10, 5, 30, 20} becomes {0, 5, 20, 20}. An area wholly outside, such as
// {900, 0, 10, 10}, would get width -100, which is raised to 0.
Rect clip(const Rect& area, const Rect& screen) {
    const int left = std::max(area.x, screen.x);
    const int top = std::max(area.y, screen.y);
    const int right = std::min(area.x + area.width, screen.x + screen.width);
    const int bottom = std::min(area.y + area.height, screen.y + screen.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

Rect XClient::screenRect() const {
    return {0, 0, DisplayWidth(display(), DefaultScreen(display())),
            DisplayHeight(display(), DefaultScreen(display()))};
}

Image XClient::grabRoot(const Rect& area) const {
    // The server rejects a root grab that reaches past the screen, hence the clipping; with
    // nothing left the result is an empty image.
    const Rect visible = clip(area, screenRect());
    if (visible.width == 0 || visible.height == 0) return {};
    XImage* raw =
        XGetImage(display(), root(), visible.x, visible.y, static_cast<unsigned>(visible.width),
                  static_cast<unsigned>(visible.height), AllPlanes, ZPixmap);
    if (raw == nullptr) throw std::runtime_error("XGetImage of the root failed");
    Image image(visible.width, visible.height);
    for (int y = 0; y < visible.height; ++y) {
        for (int x = 0; x < visible.width; ++x) {
            // Rows are stored one after another, top first; the cast makes the index arithmetic
            // size_t rather than int.
            image.pixels[static_cast<size_t>(y) * visible.width + x] =
                toRgb(*raw, XGetPixel(raw, x, y));
        }
    }
    XDestroyImage(raw);
    return image;
}

Image XClient::windowPixelValues(Window window) const {
    const std::optional<XWindowAttributes> a = attributes(window);
    if (!a) return {};
    XImage* raw = XGetImage(display(), window, 0, 0, static_cast<unsigned>(a->width),
                            static_cast<unsigned>(a->height), AllPlanes, ZPixmap);
    // An unmapped window, for example, fails with BadMatch. That yields an empty image here,
    // whereas a failed root grab throws.
    if (raw == nullptr) return {};
    Image image(a->width, a->height);
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            // Skipping toRgb keeps the top byte, which holds alpha in a 32-bit visual.
            image.pixels[static_cast<size_t>(y) * a->width + x] =
                static_cast<std::uint32_t>(XGetPixel(raw, x, y));
        }
    }
    XDestroyImage(raw);
    return image;
}

Image XClient::grabScreen() const { return grabRoot(screenRect()); }

std::uint32_t XClient::rootPixel(int x, int y) const { return grabRoot({x, y, 1, 1}).at(0, 0); }

}  // namespace floater::xharness
