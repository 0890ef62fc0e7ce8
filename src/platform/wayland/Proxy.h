// One move-only owner for every Wayland object the backend creates, so nothing is destroyed
// by hand on an error path.
#pragma once

#include "platform/base/UniqueHandle.h"

namespace floater::platform::wayland {

// Owns a wl_* proxy (or any C object) freed with `Destroy(object)`.
template <class T, auto Destroy>
using Proxy = UniqueHandle<T*, FreeWith<Destroy>>;

}  // namespace floater::platform::wayland
