// `wlprobe window RRGGBB [maximized|fullscreen]`: an ordinary window (an xdg_toplevel) of one
// colour, asking to be maximized or fullscreen if told, redrawn at every size the compositor
// gives it, until the client is stopped. Prints "shown" once its first buffer is committed.
#include <cstdio>
#include <string>

#include "ProbeClient.h"
#include "ProbeCommands.h"

namespace floater::wlprobe {

namespace {

// State the listeners share through their `data` pointer. It lives in runWindow's frame, which the
// endless dispatch loop never leaves, so the pointer stays valid.
struct Window {
    ProbeClient& client;
    std::uint32_t colour;
    wl_surface* surface = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    int width = 400;
    int height = 300;
    bool shown = false;
};

void onToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                         wl_array*) {
    auto& w = *static_cast<Window*>(data);
    // A 0 leaves that dimension to the client, so the last size stays: 1280 x 0 after 400 x 300
    // gives 1280 x 300. Nothing is drawn here, as the xdg_surface configure that ends the sequence
    // does that.
    if (width > 0) w.width = width;
    if (height > 0) w.height = height;
}
void onToplevelClose(void*, xdg_toplevel*) {}
void onConfigureBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void onWmCapabilities(void*, xdg_toplevel*, wl_array*) {}
constexpr xdg_toplevel_listener kToplevel{onToplevelConfigure, onToplevelClose, onConfigureBounds,
                                          onWmCapabilities};

void onSurfaceConfigure(void* data, xdg_surface* xdg, std::uint32_t serial) {
    auto& w = *static_cast<Window*>(data);
    // The ack must precede the commit that answers this configure; xdg_surface forbids committing
    // a buffer before the first one is acknowledged.
    xdg_surface_ack_configure(xdg, serial);
    // The alpha byte is set to make the window opaque: 336699 becomes 0xFF336699.
    wl_buffer* buffer = solidBuffer(w.client.shm, w.width, w.height, 0xFF000000U | w.colour);
    wl_surface_attach(w.surface, buffer, 0, 0);
    wl_surface_damage_buffer(w.surface, 0, 0, w.width, w.height);
    wl_surface_commit(w.surface);
    if (!w.shown) {
        // Set before the round trip, which may dispatch another configure and enter this function
        // again; otherwise "shown" could be printed twice. The round trip makes sure the
        // compositor has handled the commit before the caller reads the line.
        w.shown = true;
        w.client.roundtrip();
        std::printf("shown\n");
        std::fflush(stdout);
    }
}
constexpr xdg_surface_listener kXdgSurface{onSurfaceConfigure};

}  // namespace

int runWindow(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) fail("usage: window RRGGBB [maximized|fullscreen]");
    ProbeClient client;
    if (client.wmBase == nullptr) fail("the compositor lacks xdg_wm_base");
    Window w{.client = client,
             .colour = static_cast<std::uint32_t>(std::stoul(args[0], nullptr, 16))};
    w.surface = wl_compositor_create_surface(client.compositor);
    w.xdg = xdg_wm_base_get_xdg_surface(client.wmBase, w.surface);
    xdg_surface_add_listener(w.xdg, &kXdgSurface, &w);
    w.toplevel = xdg_surface_get_toplevel(w.xdg);
    xdg_toplevel_add_listener(w.toplevel, &kToplevel, &w);
    xdg_toplevel_set_title(w.toplevel, "ordinary window");
    const std::string state = args.size() == 2 ? args[1] : "";
    if (state == "maximized") {
        xdg_toplevel_set_maximized(w.toplevel);
    } else if (state == "fullscreen") {
        xdg_toplevel_set_fullscreen(w.toplevel, nullptr);
    } else if (!state.empty()) {
        fail("no window state " + state);
    }
    // This commit carries no buffer: it asks for the first configure, which onSurfaceConfigure
    // answers with the picture. The state is requested before it so that the first configure can
    // already take it into account.
    wl_surface_commit(w.surface);
    for (;;) client.dispatch();
}

}  // namespace floater::wlprobe
