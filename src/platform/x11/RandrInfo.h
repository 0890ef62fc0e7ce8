// Owners of what RandR's queries return, each freed with its own call.
#pragma once

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace floater::platform::x11 {

template <class T, auto Free>
struct RandrFree {
    void operator()(T* info) const { Free(info); }
};

template <class T, auto Free>
using RandrInfo = std::unique_ptr<T, RandrFree<T, Free>>;

using ScreenResources = RandrInfo<XRRScreenResources, XRRFreeScreenResources>;
using OutputInfo = RandrInfo<XRROutputInfo, XRRFreeOutputInfo>;
using CrtcInfo = RandrInfo<XRRCrtcInfo, XRRFreeCrtcInfo>;

}  // namespace floater::platform::x11
