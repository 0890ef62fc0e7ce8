/*
 * Connects to the compositor the environment names, binds the globals the probe commands use and
 * learns the output's size, all in the constructor. That takes two round trips: the first brings
 * the globals to onGlobal, the second the events of the objects bound there. Globals other than
 * the compositor, shm and output may be absent, so a command that needs one must check for null.
 * Failures found here end the process through fail(), so callers have no error to handle.
 */
#include "ProbeClient.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace floater::wlprobe {

namespace {

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto& c = *static_cast<ProbeClient*>(data);
    const auto is = [interface](const wl_interface& i) {
        return std::strcmp(interface, i.name) == 0;
    };
    const auto bind = [&](const wl_interface& i, std::uint32_t wanted) {
        // Binding a version above the advertised one is a protocol error, and one above `wanted`
        // could bring events the listeners do not handle. With 4 wanted, an offer of 6 binds 4 and
        // an offer of 3 binds 3.
        return wl_registry_bind(registry, name, &i, std::min(version, wanted));
    };
    if (is(wl_compositor_interface)) {
        c.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
    } else if (is(wl_shm_interface)) {
        c.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
    } else if (is(wl_seat_interface) && c.seat == nullptr) {
        // The first seat announced is kept, as is the first output below; later ones are ignored.
        c.seat = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
    } else if (is(wl_output_interface) && c.output == nullptr) {
        c.output = static_cast<wl_output*>(bind(wl_output_interface, 2));
    } else if (is(xdg_wm_base_interface)) {
        c.wmBase = static_cast<xdg_wm_base*>(bind(xdg_wm_base_interface, 1));
    } else if (is(zwlr_layer_shell_v1_interface)) {
        c.layerShell = static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, 1));
    } else if (is(zwlr_virtual_pointer_manager_v1_interface)) {
        c.pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            bind(zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (is(zwp_virtual_keyboard_manager_v1_interface)) {
        c.keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            bind(zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (is(org_kde_kwin_fake_input_interface)) {
        c.fakeInput =
            static_cast<org_kde_kwin_fake_input*>(bind(org_kde_kwin_fake_input_interface, 4));
    }
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistry{onGlobal, onGlobalRemove};

void onGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t, const char*, const char*, std::int32_t) {}
void onMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
            std::int32_t) {
    // An output may announce several modes; only the current one gives its size.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    auto& c = *static_cast<ProbeClient*>(data);
    c.outputWidth = width;
    c.outputHeight = height;
}
void onDone(void*, wl_output*) {}
void onScale(void* data, wl_output*, std::int32_t factor) {
    // At least 1, since the constructor divides by it. The division waits until the round trip is
    // over, as the mode and the scale come in separate events.
    static_cast<ProbeClient*>(data)->outputScale = std::max(factor, 1);
}
void onName(void*, wl_output*, const char*) {}
void onDescription(void*, wl_output*, const char*) {}
constexpr wl_output_listener kOutput{onGeometry, onMode, onDone, onScale, onName, onDescription};

// Pings are answered only while the client dispatches; a compositor may treat a window whose
// client stays silent as hung.
void onPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
constexpr xdg_wm_base_listener kWmBase{onPing};

}  // namespace

// Leaves through exit, so it does not return: stdio is flushed, but destructors of locals, such as
// a command's ProbeClient, do not run.
void fail(const std::string& what) {
    std::fprintf(stderr, "wlprobe: %s\n", what.c_str());
    std::exit(1);
}

ProbeClient::ProbeClient() {
    display = wl_display_connect(nullptr);
    if (display == nullptr) fail("cannot connect to the compositor");
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, this);
    roundtrip();
    if (compositor == nullptr || shm == nullptr || output == nullptr) {
        fail("the compositor lacks wl_compositor, wl_shm or wl_output");
    }
    // The listeners must be in place before the second round trip: events dispatched to an object
    // without one are dropped, and the size would stay unknown.
    wl_output_add_listener(output, &kOutput, this);
    if (wmBase != nullptr) xdg_wm_base_add_listener(wmBase, &kWmBase, nullptr);
    if (fakeInput != nullptr) org_kde_kwin_fake_input_authenticate(fakeInput, "wlprobe", "tests");
    roundtrip();
    if (outputWidth <= 0) fail("the output has no current mode");
    // The mode is in the output's pixels, and the division makes it logical units: 1600 x 1200 at
    // scale 2 becomes 800 x 600.
    outputWidth /= outputScale;
    outputHeight /= outputScale;
}

ProbeClient::~ProbeClient() {
    // wl_proxy_destroy frees only the client's side and sends no request, so one loop serves every
    // type. It must run before the disconnect, which frees the display the proxies belong to.
    for (void* bound :
         {static_cast<void*>(compositor), static_cast<void*>(shm), static_cast<void*>(seat),
          static_cast<void*>(output), static_cast<void*>(wmBase), static_cast<void*>(layerShell),
          static_cast<void*>(pointerManager), static_cast<void*>(keyboardManager),
          static_cast<void*>(fakeInput), static_cast<void*>(registry)}) {
        if (bound != nullptr) wl_proxy_destroy(static_cast<wl_proxy*>(bound));
    }
    wl_display_disconnect(display);
}

// Blocks until the compositor has handled the requests made so far, and runs the listeners for
// events that arrive meanwhile.
void ProbeClient::roundtrip() const {
    if (wl_display_roundtrip(display) < 0) fail("lost the compositor");
}

// Blocks until there are events to handle. Losing the connection ends the process, which is how
// the endless loops of the commands stop when the compositor goes.
void ProbeClient::dispatch() const {
    if (wl_display_dispatch(display) < 0) fail("lost the compositor");
}

// Both dimensions must be positive, as mapping zero bytes fails. A 400 x 300 buffer has 120000
// pixels of 4 bytes, so 480000 bytes.
wl_buffer* solidBuffer(wl_shm* shm, int width, int height, std::uint32_t colour) {
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t bytes = count * 4;
    const int fd = memfd_create("wlprobe", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) fail("memfd");
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) fail("mmap");
    std::fill_n(static_cast<std::uint32_t*>(memory), count, colour);
    // The pixels stay in the memfd, so the mapping can go before the compositor has read them.
    munmap(memory, bytes);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and libwayland has
    // duplicated the descriptor for sending, so both can be released here.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace floater::wlprobe
