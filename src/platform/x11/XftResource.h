// Owners for what Xft and RENDER allocate, in the style of Resource.h. A colour is kept by
// value, so its owner stays where it was built. Making the first one loads the libraries
// (XftLibrary.h), and none exists before, so the frees' Xft() cannot throw.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/UniqueHandle.h"
#include "platform/x11/Resource.h"
#include "platform/x11/XftLibrary.h"

namespace floater::platform::x11 {

inline void FreePicture(Display* d, Picture p) { Xft().XRenderFreePicture(d, p); }
using PictureResource = Resource<Picture, FreePicture>;

// The Xft owners free with the display they were made for.
struct CloseXftFont {
    Display* display = nullptr;
    // Xft keeps a closed font in its cache, so the next box opens it again cheaply.
    void operator()(XftFont* font) const noexcept { Xft().XftFontClose(display, font); }
};
using XftFontOwner = UniqueHandle<XftFont*, CloseXftFont>;
static_assert(kMoveOnly<XftFontOwner>);

// Throws EDisplayError when no font at all matches `pattern`.
inline XftFontOwner OpenXftFont(Display* display, const char* pattern) {
    XftFontOwner font(Xft().XftFontOpenName(display, DefaultScreen(display), pattern),
                      CloseXftFont{display});
    if (!font) throw EDisplayError(std::string("no font matches \"") + pattern + "\"");
    return font;
}

struct DestroyXftDraw {
    void operator()(XftDraw* draw) const noexcept { Xft().XftDrawDestroy(draw); }
};
using XftDrawOwner = UniqueHandle<XftDraw*, DestroyXftDraw>;
static_assert(kMoveOnly<XftDrawOwner>);

// Throws EDisplayError when Xft cannot draw on `drawable`.
inline XftDrawOwner CreateXftDraw(Display* display, Drawable drawable) {
    XftDrawOwner draw(Xft().XftDrawCreate(display, drawable,
                                          DefaultVisual(display, DefaultScreen(display)),
                                          DefaultColormap(display, DefaultScreen(display))));
    if (!draw) throw EDisplayError("cannot draw text with Xft");
    return draw;
}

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
