// `wlprobe inputmap X Y W H`: covers the output with a see-through surface on the top layer
// that takes the pointer everywhere, moves the virtual pointer over every pixel of the area
// and prints one line per row: '#' where a surface above took the pointer, '.' where this
// one got it. Below the overlay layer, so the program's figure lies above it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ProbeClient.h"
#include "ProbeCommands.h"
#include "VirtualPointer.h"

namespace floater::wlprobe {

namespace {

constexpr int kMovesPerRoundtrip = 50;  // keeps the requests within the client's buffer

// What the listeners below share: each gets the Catcher as its data pointer, so it must stay in
// place while events are dispatched. `width` is the output's width and so the row length of
// `reached`, which is stored row by row.
struct Catcher {
    explicit Catcher(ProbeClient& c) : client(c) {}
    ProbeClient& client;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    wl_pointer* pointer = nullptr;
    wl_buffer* buffer = nullptr;
    bool configured = false;
    bool over = false;  // the pointer is on this surface
    int width = 0;
    std::vector<bool> reached;  // output pixels this surface got the pointer at
};

// The acknowledgement has to precede the first buffer, and showCatcher() waits for `configured`
// before it attaches one. The proposed size is ignored because the buffer takes the output's own
// size.
void onLayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t,
                      std::uint32_t) {
    auto& c = *static_cast<Catcher*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    c.configured = true;
}
void onLayerClosed(void*, zwlr_layer_surface_v1*) { fail("the catcher was closed"); }
constexpr zwlr_layer_surface_v1_listener kLayer{onLayerConfigure, onLayerClosed};

// Marks the pixel under a surface position. The surface covers the output, so its coordinates
// serve as output pixels; on an output 800 wide, (3.5, 2.0) gives 2 * 800 + 3 = 1603. An index
// past the end is dropped.
void reach(Catcher& c, wl_fixed_t x, wl_fixed_t y) {
    const auto px = static_cast<std::size_t>(std::floor(wl_fixed_to_double(x)));
    const auto py = static_cast<std::size_t>(std::floor(wl_fixed_to_double(y)));
    const std::size_t at = py * static_cast<std::size_t>(c.width) + px;
    if (at < c.reached.size()) c.reached[at] = true;
}

// Entering already carries a position, and no motion event repeats it, so the pixel is marked
// here. Without this, the first pixel after leaving a surface above would be missing from the map.
void onEnter(void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
    auto& c = *static_cast<Catcher*>(data);
    c.over = surface == c.surface;
    if (c.over) reach(c, x, y);
}
// From here on motion marks nothing until the pointer enters this surface again.
void onLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<Catcher*>(data)->over = false;
}
void onMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto& c = *static_cast<Catcher*>(data);
    if (c.over) reach(c, x, y);
}
// The map needs nothing from these events, but libwayland aborts when an event arrives whose
// handler is null, so each slot gets an empty function.
void onButton(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void onFrame(void*, wl_pointer*) {}
void onAxisSource(void*, wl_pointer*, std::uint32_t) {}
void onAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void onAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void onAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
constexpr wl_pointer_listener kPointer{onEnter,        onLeave,       onMotion,     onButton,
                                       onAxis,         onFrame,       onAxisSource, onAxisStop,
                                       onAxisDiscrete, onAxisValue120};

// Puts the surface on screen in the order the layer shell demands: role and anchors, a commit
// without a buffer, the wait for the configure event, and only then the buffer. Attaching a buffer
// before that event is a protocol error.
void showCatcher(Catcher& c) {
    ProbeClient& client = c.client;
    if (client.layerShell == nullptr) fail("the compositor lacks zwlr_layer_shell_v1");
    c.surface = wl_compositor_create_surface(client.compositor);
    c.layer = zwlr_layer_shell_v1_get_layer_surface(client.layerShell, c.surface, client.output,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_TOP, "catcher");
    zwlr_layer_surface_v1_add_listener(c.layer, &kLayer, &c);
    zwlr_layer_surface_v1_set_anchor(
        c.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // With -1 the surface ignores the space that panels reserve and stretches to the output's
    // edges, which keeps surface and output coordinates equal.
    zwlr_layer_surface_v1_set_exclusive_zone(c.layer, -1);
    wl_surface_commit(c.surface);
    while (!c.configured) client.dispatch();
    // Colour 0 is fully transparent in ARGB. Transparency does not affect input: no input region
    // is set, so the surface accepts the pointer over its whole area.
    c.buffer = solidBuffer(client.shm, client.outputWidth, client.outputHeight, 0);
    wl_surface_attach(c.surface, c.buffer, 0, 0);
    wl_surface_commit(c.surface);
    client.roundtrip();
}

}  // namespace

// Works in two passes: the first moves the pointer over the area while the listeners fill
// `reached`, the second prints that record. The surface is shown before the first move, so every
// move finds it in place.
int runInputMap(const std::vector<std::string>& args) {
    if (args.size() != 4) fail("usage: inputmap X Y W H");
    const int left = std::stoi(args[0]);
    const int top = std::stoi(args[1]);
    const int width = std::stoi(args[2]);
    const int height = std::stoi(args[3]);
    ProbeClient client;
    Catcher c(client);
    c.width = client.outputWidth;
    c.reached.assign(static_cast<std::size_t>(client.outputWidth) *
                         static_cast<std::size_t>(client.outputHeight),
                     false);
    showCatcher(c);
    if (client.seat == nullptr) fail("the compositor has no seat");
    VirtualPointer pointer(client);  // gives the seat its pointer
    c.pointer = wl_seat_get_pointer(client.seat);
    wl_pointer_add_listener(c.pointer, &kPointer, &c);
    client.roundtrip();
    int moves = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pointer.moveTo(x, y);
            // An area of 30 x 4 pixels makes 120 moves, with roundtrips after the 50th and the
            // 100th; the one after the loops covers the remaining 20.
            if (++moves % kMovesPerRoundtrip == 0) client.roundtrip();
        }
    }
    // Brings in the events of the last moves before `reached` is read.
    client.roundtrip();
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            // Pixels off the output print as '#'. The test also guards the index: on an output 800
            // wide, x = -1 in row 1 would otherwise read pixel 799 of row 0.
            const bool inside =
                x >= 0 && y >= 0 && x < client.outputWidth && y < client.outputHeight;
            const bool got =
                inside &&
                c.reached[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) +
                          static_cast<std::size_t>(x)];
            row += got ? '.' : '#';
        }
        std::printf("%s\n", row.c_str());
    }
    // The layer surface goes before the wl_surface it gives a role to, and all of these go before
    // `client` closes the connection on return.
    wl_pointer_release(c.pointer);
    zwlr_layer_surface_v1_destroy(c.layer);
    wl_surface_destroy(c.surface);
    wl_buffer_destroy(c.buffer);
    return 0;
}

}  // namespace floater::wlprobe
