// libwayland-client, loaded when the Wayland backend is first tried. The program does not
// link it: with the libffi it pulls in it would be mapped from start-up on, on X11 too, for a
// tenth of a megabyte of resident memory. ClientCalls.cpp defines the library's functions the
// backend and the protocol headers call, each passing the call on to the loaded library; the
// protocols' interface descriptions are compiled into the program (wayland.xml included).
#pragma once

#include <wayland-client-core.h>

namespace floater::platform::wayland {

// Every function of the library the program reaches, named and typed as the header declares
// it, so a call reads like the direct one and a signature cannot drift from the library's.
struct ClientLibrary {
    decltype(&::wl_display_connect) wl_display_connect;
    decltype(&::wl_display_disconnect) wl_display_disconnect;
    decltype(&::wl_display_get_fd) wl_display_get_fd;
    decltype(&::wl_display_get_error) wl_display_get_error;
    decltype(&::wl_display_roundtrip) wl_display_roundtrip;
    decltype(&::wl_display_flush) wl_display_flush;
    decltype(&::wl_display_dispatch_pending) wl_display_dispatch_pending;
    decltype(&::wl_display_prepare_read) wl_display_prepare_read;
    decltype(&::wl_display_read_events) wl_display_read_events;
    decltype(&::wl_display_cancel_read) wl_display_cancel_read;
    decltype(&::wl_proxy_marshal_array_flags) wl_proxy_marshal_array_flags;
    decltype(&::wl_proxy_add_listener) wl_proxy_add_listener;
    decltype(&::wl_proxy_destroy) wl_proxy_destroy;
    decltype(&::wl_proxy_get_version) wl_proxy_get_version;
    decltype(&::wl_proxy_get_class) wl_proxy_get_class;
};

// Loads the library and every function on the first call. Throws EDisplayError naming the
// library or the function that is missing; the next call tries again. Once it has returned
// it returns the same functions and never throws: the library stays loaded for the
// process's life.
[[nodiscard]] const ClientLibrary& WaylandClient();

}  // namespace floater::platform::wayland
