/*
 * Sends key taps to the compositor over one of two routes, picked in the constructor and
 * recognised later by whether keyboard_ is null. With a keyboard manager, the constructor creates
 * a device and hands it a keymap before any key can be sent; without one, taps go through the
 * client's fake input. Either way a tap is a press and a release followed by a roundtrip. The
 * client must outlive this object, whose destructor still uses its display.
 */
#include "VirtualKeyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace floater::wlprobe {

namespace {

// The default keymap as text, the form wl_keyboard sends.
std::string defaultKeymap() {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr) fail("no XKB context");
    // Null names select libxkbcommon's defaults, which XKB_DEFAULT_* environment variables can
    // override.
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) fail("no default XKB keymap");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string result(text);
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return result;
}

}  // namespace

VirtualKeyboard::VirtualKeyboard(ProbeClient& client) : client_(client) {
    if (client.keyboardManager == nullptr && client.fakeInput != nullptr) {
        client.roundtrip();
        return;
    }
    if (client.keyboardManager == nullptr || client.seat == nullptr) {
        fail("the compositor lacks zwp_virtual_keyboard_v1 or a seat");
    }
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(client.keyboardManager,
                                                                        client.seat);
    const std::string keymap = defaultKeymap();
    const int fd = memfd_create("wlprobe-keymap", MFD_CLOEXEC);
    // The extra byte is the terminating NUL, counted again in the size announced below; a short
    // write also fails.
    if (fd < 0 ||
        write(fd, keymap.c_str(), keymap.size() + 1) != static_cast<ssize_t>(keymap.size() + 1)) {
        fail("cannot write the keymap");
    }
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(keymap.size() + 1));
    client.roundtrip();
    // libwayland duplicated the descriptor when the request was queued, so this closes only our
    // own copy.
    close(fd);
}

VirtualKeyboard::~VirtualKeyboard() {
    if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
    wl_display_flush(client_.display);
}

void VirtualKeyboard::tap(std::uint32_t key) {
    if (keyboard_ == nullptr) {
        org_kde_kwin_fake_input_keyboard_key(client_.fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(client_.fakeInput, key,
                                             WL_KEYBOARD_KEY_STATE_RELEASED);
        client_.roundtrip();
        return;
    }
    // Timestamps are a plain counter: the first tap carries 1 and 2, the next 3 and 4.
    zwp_virtual_keyboard_v1_key(keyboard_, time_++, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(keyboard_, time_++, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    client_.roundtrip();
}

}  // namespace floater::wlprobe
