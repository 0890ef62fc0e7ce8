// Owners for what Xft and RENDER allocate, in the style of Resource.h. The Xft owners are
// pinned: each frees with the display (and visual, colour map) it was made for, and stays
// where it was built. Building the first one loads the libraries (XftLibrary.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/Resource.h"
#include "platform/x11/XftLibrary.h"

namespace floater::platform::x11 {

// A picture exists only once the libraries are loaded, so Xft() cannot throw here.
inline void FreePicture(Display* d, Picture p) { Xft().XRenderFreePicture(d, p); }
using PictureResource = Resource<Picture, FreePicture>;

class XftFontOwner : NonCopyable {
  public:
    // Throws EDisplayError when no font at all matches `pattern`.
    XftFontOwner(Display* display, const char* pattern)
        : xft_(Xft()),
          display_(display),
          font_(xft_.XftFontOpenName(display, DefaultScreen(display), pattern)) {
        if (font_ == nullptr) {
            throw EDisplayError(std::string("no font matches \"") + pattern + "\"");
        }
    }
    // Xft keeps a closed font in its cache, so the next box opens it again cheaply.
    ~XftFontOwner() { xft_.XftFontClose(display_, font_); }

    [[nodiscard]] XftFont* get() const { return font_; }

  private:
    const XftLibrary& xft_;
    Display* display_;
    XftFont* font_;
};

class XftDrawOwner : NonCopyable {
  public:
    // Throws EDisplayError when Xft cannot draw on `drawable`.
    XftDrawOwner(Display* display, Drawable drawable)
        : xft_(Xft()),
          draw_(xft_.XftDrawCreate(display, drawable,
                                   DefaultVisual(display, DefaultScreen(display)),
                                   DefaultColormap(display, DefaultScreen(display)))) {
        if (draw_ == nullptr) throw EDisplayError("cannot draw text with Xft");
    }
    ~XftDrawOwner() { xft_.XftDrawDestroy(draw_); }

    [[nodiscard]] XftDraw* get() const { return draw_; }

  private:
    const XftLibrary& xft_;
    XftDraw* draw_;
};

// A colour of the default visual, usable by Xft and RENDER (`get()`) and by core drawing
// (`Pixel()`).
class XftColorOwner : NonCopyable {
  public:
    // `rgb` is 0x00RRGGBB. Throws EDisplayError when the colour cannot be allocated.
    XftColorOwner(Display* display, std::uint32_t rgb)
        : xft_(Xft()),
          display_(display),
          visual_(DefaultVisual(display, DefaultScreen(display))),
          colormap_(DefaultColormap(display, DefaultScreen(display))) {
        const XRenderColor value{Channel(rgb >> 16U), Channel(rgb >> 8U), Channel(rgb), 0xFFFF};
        if (xft_.XftColorAllocValue(display, visual_, colormap_, &value, &color_) == False) {
            throw EDisplayError("cannot allocate a colour");
        }
    }
    ~XftColorOwner() { xft_.XftColorFree(display_, visual_, colormap_, &color_); }

    [[nodiscard]] const XftColor* get() const { return &color_; }
    [[nodiscard]] unsigned long Pixel() const { return color_.pixel; }

  private:
    static unsigned short Channel(std::uint32_t byte) {
        return static_cast<unsigned short>((byte & 0xFFU) * 0x101U);
    }
    const XftLibrary& xft_;
    Display* display_;
    Visual* visual_;
    Colormap colormap_;
    XftColor color_{};
};

}  // namespace floater::platform::x11
