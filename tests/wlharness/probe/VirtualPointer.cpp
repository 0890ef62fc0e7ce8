/*
 * Turns moves and button changes into requests on a virtual pointer, or on the client's fake input
 * when pointer_ is null. Only the constructor makes a roundtrip: moves and buttons are merely
 * queued, so the caller has to flush or roundtrip before expecting an effect.
 */
#include "VirtualPointer.h"

namespace floater::wlprobe {

VirtualPointer::VirtualPointer(ProbeClient& client) : client_(client) {
    if (client.pointerManager != nullptr) {
        pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(client.pointerManager,
                                                                          client.seat);
    } else if (client.fakeInput == nullptr) {
        fail("the compositor lacks zwlr_virtual_pointer_v1 and org_kde_kwin_fake_input");
    }
    client.roundtrip();
}

VirtualPointer::~VirtualPointer() {
    if (pointer_ != nullptr) zwlr_virtual_pointer_v1_destroy(pointer_);
    wl_display_flush(client_.display);
}

void VirtualPointer::moveTo(int x, int y, bool asMouse) {
    if (pointer_ == nullptr) {
        if (placed_ && asMouse) {
            // The difference of whole pixels keeps the half-pixel offset of the first move: from
            // (100, 50) to (130, 40) sends (30, -10).
            org_kde_kwin_fake_input_pointer_motion(client_.fakeInput, wl_fixed_from_int(x - x_),
                                                   wl_fixed_from_int(y - y_));
        } else {
            org_kde_kwin_fake_input_pointer_motion_absolute(
                client_.fakeInput, wl_fixed_from_double(x + 0.5), wl_fixed_from_double(y + 0.5));
        }
        placed_ = true;
        x_ = x;
        y_ = y;
        return;
    }
    // With an output 1920 wide, x = 10 becomes 21 of 3840, which is 10.5. Coordinates must not be
    // negative, as the casts would wrap them.
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer_, time_++, static_cast<std::uint32_t>(2 * x + 1),
        static_cast<std::uint32_t>(2 * y + 1), static_cast<std::uint32_t>(2 * client_.outputWidth),
        static_cast<std::uint32_t>(2 * client_.outputHeight));
    zwlr_virtual_pointer_v1_frame(pointer_);
}

void VirtualPointer::button(std::uint32_t button, bool pressed) {
    const std::uint32_t state =
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
    if (pointer_ == nullptr) {
        // Fake input takes no timestamp and needs no closing frame.
        org_kde_kwin_fake_input_button(client_.fakeInput, button, state);
        return;
    }
    zwlr_virtual_pointer_v1_button(pointer_, time_++, button, state);
    zwlr_virtual_pointer_v1_frame(pointer_);
}

}  // namespace floater::wlprobe
