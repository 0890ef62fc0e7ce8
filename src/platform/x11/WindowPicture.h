// What the form's window shows, kept in a server-side pixmap that is the window's
// background, so the server repaints exposed parts by itself.
//
// Where the server can share memory with the program (MIT-SHM pixmaps, a local display)
// a new picture is written straight into a shared pixmap and its changed part copied on the
// server into the window's background: no image data crosses the connection. Elsewhere the
// changed part is sent with XPutImage.
//
// In a visual with alpha the pixels are kept in KeyedAlphaPixel form, written in the same
// pass that brings the shape's mask up to date.
//
// At a scale above 1 the pixmap holds each pixel as a scale x scale block; the picture's
// own pixels are kept apart, to compare the next one with.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <span>

#include "core/ChangedArea.h"
#include "core/KeyedMask.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/PictureVisual.h"

namespace floater::platform::x11 {

struct PictureFormat {
    int width = 0;  // in the picture's pixels
    int height = 0;
    int scale = 1;  // pixmap pixels a side per picture pixel
    PictureVisual visual;
    std::uint32_t fill = 0;  // the first pixels, as kept
};

class WindowPicture : NonCopyable {
  public:
    WindowPicture() = default;
    virtual ~WindowPicture() = default;

    // A picture in `format`, shared where it can be.
    static std::unique_ptr<WindowPicture> Create(Display* display, const PictureFormat& format);

    [[nodiscard]] virtual Pixmap Handle() const = 0;
    // Makes the pixmap hold `pixels` (0x00RRGGBB, top row first) and returns the area of the
    // pixmap that changed; the caller repaints it. `mask`, if any, takes each row that changed; in
    // a visual with alpha there must be one, as its key decides the alpha.
    virtual core::Rect Update(std::span<const std::uint32_t> pixels, core::KeyedMask* mask) = 0;
};

}  // namespace floater::platform::x11
