// Owners of what the backend allocates on the X server or in Xlib, so nothing is freed by
// hand on an error path.
#pragma once

#include <X11/Xlib.h>

#include "platform/base/UniqueHandle.h"

namespace floater::platform::x11 {

// Frees a resource of `display` with `Free(display, handle)`.
template <auto Free>
struct FreeOnDisplay {
    Display* display = nullptr;
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        Free(display, handle);
    }
};

// Owns an XID (Window, Pixmap, ...) or a pointer-like handle (GC) of one display.
template <class Handle, auto Free>
class Resource : public UniqueHandle<Handle, FreeOnDisplay<Free>> {
  public:
    Resource() = default;
    Resource(Display* display, Handle handle)
        : UniqueHandle<Handle, FreeOnDisplay<Free>>(handle, FreeOnDisplay<Free>{display}) {}
};

inline void FreeWindow(Display* d, Window w) { XDestroyWindow(d, w); }
inline void FreePixmap(Display* d, Pixmap p) { XFreePixmap(d, p); }
inline void FreeGc(Display* d, GC gc) { XFreeGC(d, gc); }
inline void FreeColormap(Display* d, Colormap c) { XFreeColormap(d, c); }

using WindowResource = Resource<Window, FreeWindow>;
using PixmapResource = Resource<Pixmap, FreePixmap>;
using GcResource = Resource<GC, FreeGc>;
using ColormapResource = Resource<Colormap, FreeColormap>;

static_assert(kMoveOnly<WindowResource>);
static_assert(kMoveOnly<PixmapResource>);
static_assert(kMoveOnly<GcResource>);
static_assert(kMoveOnly<ColormapResource>);

// Owns memory that Xlib allocated and XFree releases.
template <class T>
using XMemory = UniqueHandle<T*, FreeWith<XFree>>;

static_assert(kMoveOnly<XMemory<Window>>);

}  // namespace floater::platform::x11
