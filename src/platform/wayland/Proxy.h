// One move-only owner for every Wayland object the backend creates, so nothing is destroyed
// by hand on an error path.
#pragma once

#include <memory>

namespace floater::platform::wayland {

template <auto Destroy>
struct ProxyDestroyer {
    template <class T>
    void operator()(T* proxy) const {
        Destroy(proxy);
    }
};

// Owns a wl_* proxy (or any C object) freed with `Destroy(object)`.
template <class T, auto Destroy>
using Proxy = std::unique_ptr<T, ProxyDestroyer<Destroy>>;

}  // namespace floater::platform::wayland
