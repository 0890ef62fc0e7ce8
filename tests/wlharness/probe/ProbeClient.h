// The test client's connection to the compositor: the globals it binds and a shared-memory
// buffer filled with one colour. Every failure ends the client with a message and code 1.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "fake-input-client-protocol.h"
#include "platform/base/NonCopyable.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace floater::wlprobe {

[[noreturn]] void fail(const std::string& what);

struct ProbeClient : platform::NonCopyable {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;  // KWin's instead of the two above
    std::int32_t outputWidth = 0;  // in logical units, as surfaces and the pointer see it
    std::int32_t outputHeight = 0;
    std::int32_t outputScale = 1;

    // Connects, binds and waits for the output's mode; asks KWin for fake input where it is
    // offered.
    ProbeClient();
    ~ProbeClient();

    void roundtrip() const;
    void dispatch() const;
};

// A width x height ARGB8888 buffer of one colour (0xAARRGGBB).
wl_buffer* solidBuffer(wl_shm* shm, int width, int height, std::uint32_t colour);

}  // namespace floater::wlprobe
