// The functions of libwayland-client that the backend and the protocol headers' inline
// requests call, defined here and passed on to the library loaded by WaylandClient(), so the
// program needs no link to it.
#include <wayland-client.h>

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/wayland/ClientLibrary.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

using floater::platform::wayland::WaylandClient;

// A request's arguments are read by its signature, which its sender's interface holds: these
// are the interfaces of every object the program sends requests to.
constexpr std::array kSenders{
    &wl_display_interface,
    &wl_registry_interface,
    &wl_compositor_interface,
    &wl_surface_interface,
    &wl_region_interface,
    &wl_shm_interface,
    &wl_shm_pool_interface,
    &wl_buffer_interface,
    &wl_seat_interface,
    &wl_pointer_interface,
    &wl_keyboard_interface,
    &wl_output_interface,
    &xdg_wm_base_interface,
    &xdg_surface_interface,
    &xdg_toplevel_interface,
    &zwlr_layer_shell_v1_interface,
    &zwlr_layer_surface_v1_interface,
};

// The protocol's limit on the arguments of one message.
constexpr std::size_t kMostArguments = 20;

const char* RequestSignature(wl_proxy* proxy, std::uint32_t opcode) {
    const char* name = WaylandClient().wl_proxy_get_class(proxy);
    for (const wl_interface* sender : kSenders) {
        if (sender->name == name || std::strcmp(sender->name, name) == 0) {
            if (opcode < static_cast<std::uint32_t>(sender->method_count)) {
                return sender->methods[opcode].signature;
            }
            break;
        }
    }
    throw floater::platform::EDisplayError(std::string("the Wayland backend knows no request ") +
                                           std::to_string(opcode) + " of " + name);
}

}  // namespace

// The arguments as libwayland-client reads them from its own variable argument list: a
// letter each (a number is the version since which the argument exists, '?' that it may be
// null); a new object is passed as a null object, the library makes it.
wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy, std::uint32_t opcode,
                                 const wl_interface* interface, std::uint32_t version,
                                 std::uint32_t flags, ...) {
    const char* signature = RequestSignature(proxy, opcode);
    std::array<wl_argument, kMostArguments> arguments{};
    std::size_t count = 0;
    std::va_list list;
    va_start(list, flags);
    for (const char* type = signature; *type != '\0' && count < arguments.size(); ++type) {
        wl_argument& argument = arguments[count];
        switch (*type) {
            case 'i':
                argument.i = va_arg(list, std::int32_t);
                break;
            case 'u':
                argument.u = va_arg(list, std::uint32_t);
                break;
            case 'f':
                argument.f = va_arg(list, wl_fixed_t);
                break;
            case 's':
                argument.s = va_arg(list, const char*);
                break;
            case 'o':
            case 'n':
                argument.o = va_arg(list, wl_object*);
                break;
            case 'a':
                argument.a = va_arg(list, wl_array*);
                break;
            case 'h':
                argument.h = va_arg(list, std::int32_t);
                break;
            default:
                continue;  // a version or '?': no argument of its own
        }
        ++count;
    }
    va_end(list);
    return WaylandClient().wl_proxy_marshal_array_flags(proxy, opcode, interface, version, flags,
                                                        arguments.data());
}

int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(), void* data) {
    return WaylandClient().wl_proxy_add_listener(proxy, implementation, data);
}

void wl_proxy_destroy(wl_proxy* proxy) { WaylandClient().wl_proxy_destroy(proxy); }

std::uint32_t wl_proxy_get_version(wl_proxy* proxy) {
    return WaylandClient().wl_proxy_get_version(proxy);
}

wl_display* wl_display_connect(const char* name) {
    return WaylandClient().wl_display_connect(name);
}

void wl_display_disconnect(wl_display* display) { WaylandClient().wl_display_disconnect(display); }

int wl_display_get_fd(wl_display* display) { return WaylandClient().wl_display_get_fd(display); }

int wl_display_get_error(wl_display* display) {
    return WaylandClient().wl_display_get_error(display);
}

int wl_display_roundtrip(wl_display* display) {
    return WaylandClient().wl_display_roundtrip(display);
}

int wl_display_flush(wl_display* display) { return WaylandClient().wl_display_flush(display); }

int wl_display_dispatch_pending(wl_display* display) {
    return WaylandClient().wl_display_dispatch_pending(display);
}

int wl_display_prepare_read(wl_display* display) {
    return WaylandClient().wl_display_prepare_read(display);
}

int wl_display_read_events(wl_display* display) {
    return WaylandClient().wl_display_read_events(display);
}

void wl_display_cancel_read(wl_display* display) {
    WaylandClient().wl_display_cancel_read(display);
}
