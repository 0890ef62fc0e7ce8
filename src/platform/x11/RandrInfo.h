// Owners of what RandR's queries return, each freed with its own call.
#pragma once

#include <X11/extensions/Xrandr.h>

#include "platform/base/UniqueHandle.h"

namespace floater::platform::x11 {

template <class T, auto Free>
using RandrInfo = UniqueHandle<T*, FreeWith<Free>>;

using ScreenResources = RandrInfo<XRRScreenResources, XRRFreeScreenResources>;
using OutputInfo = RandrInfo<XRROutputInfo, XRRFreeOutputInfo>;
using CrtcInfo = RandrInfo<XRRCrtcInfo, XRRFreeCrtcInfo>;

static_assert(kMoveOnly<ScreenResources>);
static_assert(kMoveOnly<OutputInfo>);
static_assert(kMoveOnly<CrtcInfo>);

}  // namespace floater::platform::x11
