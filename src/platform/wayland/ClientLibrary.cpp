#include "platform/wayland/ClientLibrary.h"

#include "platform/posix/SharedLibrary.h"

namespace floater::platform::wayland {

namespace {

ClientLibrary Load() {
    posix::SharedLibrary client("libwayland-client.so.0", "the Wayland backend");
    ClientLibrary functions{};
// The name is written once, so the symbol looked up and the member it fills cannot differ.
#define FLOATER_FIND(name) client.Find(#name, functions.name)
    FLOATER_FIND(wl_display_connect);
    FLOATER_FIND(wl_display_disconnect);
    FLOATER_FIND(wl_display_get_fd);
    FLOATER_FIND(wl_display_get_error);
    FLOATER_FIND(wl_display_roundtrip);
    FLOATER_FIND(wl_display_flush);
    FLOATER_FIND(wl_display_dispatch_pending);
    FLOATER_FIND(wl_display_prepare_read);
    FLOATER_FIND(wl_display_read_events);
    FLOATER_FIND(wl_display_cancel_read);
    FLOATER_FIND(wl_proxy_marshal_array_flags);
    FLOATER_FIND(wl_proxy_add_listener);
    FLOATER_FIND(wl_proxy_destroy);
    FLOATER_FIND(wl_proxy_get_version);
    FLOATER_FIND(wl_proxy_get_class);
#undef FLOATER_FIND
    client.Keep();
    return functions;
}

}  // namespace

const ClientLibrary& WaylandClient() {
    // A throwing Load() leaves the static unset, so the next call tries again.
    static const ClientLibrary functions = Load();
    return functions;
}

}  // namespace floater::platform::wayland
