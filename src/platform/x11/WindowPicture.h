// What the form's window shows, kept in a server-side pixmap that is the window's
// background, so the server repaints exposed parts by itself.
//
// Where the server can share memory with the program (MIT-SHM pixmaps, a local display)
// the pixmap's pixels are the program's own memory: a new picture is written straight into
// it and no image data crosses the connection. Elsewhere the changed part is sent with
// XPutImage.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <span>

#include "core/ChangedArea.h"

namespace floater::platform::x11 {

class WindowPicture {
  public:
    WindowPicture() = default;
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    WindowPicture(WindowPicture&&) = delete;
    WindowPicture& operator=(WindowPicture&&) = delete;
    virtual ~WindowPicture() = default;

    // A picture of width x height pixels filled with `background`, shared where it can be.
    static std::unique_ptr<WindowPicture> Create(Display* display, int width, int height,
                                                 std::uint32_t background);

    [[nodiscard]] virtual Pixmap Handle() const = 0;
    // Makes the pixmap hold `pixels` (0x00RRGGBB, top row first) and returns the area that
    // changed; the caller repaints it. `listener`, if any, hears of each row that changed.
    virtual core::Area Update(std::span<const std::uint32_t> pixels,
                              core::ChangedRowListener* listener) = 0;
};

}  // namespace floater::platform::x11
