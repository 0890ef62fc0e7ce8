// One move-only owner for every X resource the backend allocates, so nothing is freed by
// hand on an error path.
#pragma once

#include <X11/Xlib.h>

#include <type_traits>
#include <utility>

namespace floater::platform::x11 {

// Owns an XID (Window, Pixmap, ...) or a pointer-like handle (GC) of one display, freed
// with `Free(display, handle)`.
template <class Handle, auto Free>
class Resource {
  public:
    Resource() = default;
    Resource(Display* display, Handle handle) : display_(display), handle_(handle) {}
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    Resource(Resource&& other) noexcept
        : display_(other.display_), handle_(std::exchange(other.handle_, Handle{})) {}
    Resource& operator=(Resource&& other) noexcept {
        if (this != &other) {
            reset();
            display_ = other.display_;
            handle_ = std::exchange(other.handle_, Handle{});
        }
        return *this;
    }
    ~Resource() { reset(); }

    [[nodiscard]] Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    void reset() {
        if (handle_ != Handle{}) Free(display_, handle_);
        handle_ = Handle{};
    }

  private:
    Display* display_ = nullptr;
    Handle handle_{};
};

inline void FreeWindow(Display* d, Window w) { XDestroyWindow(d, w); }
inline void FreePixmap(Display* d, Pixmap p) { XFreePixmap(d, p); }
inline void FreeGc(Display* d, GC gc) { XFreeGC(d, gc); }
inline void FreeColormap(Display* d, Colormap c) { XFreeColormap(d, c); }

using WindowResource = Resource<Window, FreeWindow>;
using PixmapResource = Resource<Pixmap, FreePixmap>;
using GcResource = Resource<GC, FreeGc>;
using ColormapResource = Resource<Colormap, FreeColormap>;

static_assert(!std::is_copy_constructible_v<WindowResource>);

// Owns memory that Xlib allocated and XFree releases.
template <class T>
class XMemory {
  public:
    XMemory() = default;
    explicit XMemory(T* pointer) : pointer_(pointer) {}
    XMemory(const XMemory&) = delete;
    XMemory& operator=(const XMemory&) = delete;
    XMemory(XMemory&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    XMemory& operator=(XMemory&&) = delete;
    ~XMemory() {
        if (pointer_ != nullptr) XFree(pointer_);
    }
    [[nodiscard]] T* get() const { return pointer_; }
    T** out() { return &pointer_; }

  private:
    T* pointer_ = nullptr;
};

}  // namespace floater::platform::x11
