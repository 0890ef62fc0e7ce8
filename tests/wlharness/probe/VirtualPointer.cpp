/*
 * Sends pointer motion and buttons to the compositor as virtual-pointer requests; moveTo and
 * button only queue them, so the caller must flush or roundtrip before waiting for an effect.
 */
#include "VirtualPointer.h"

namespace floater::wlprobe {

VirtualPointer::VirtualPointer(ProbeClient& client) : client_(client) {
    if (client.pointerManager == nullptr) fail("the compositor lacks zwlr_virtual_pointer_v1");
    pointer_ =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(client.pointerManager, client.seat);
    client.roundtrip();
}

VirtualPointer::~VirtualPointer() {
    zwlr_virtual_pointer_v1_destroy(pointer_);
    wl_display_flush(client_.display);
}

void VirtualPointer::moveTo(int x, int y) {
    // On an output 800 wide, x = 300 is sent as 601 of 1600, which is 300.5 pixels; a negative x
    // would wrap to a huge unsigned value.
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer_, time_++, static_cast<std::uint32_t>(2 * x + 1),
        static_cast<std::uint32_t>(2 * y + 1), static_cast<std::uint32_t>(2 * client_.outputWidth),
        static_cast<std::uint32_t>(2 * client_.outputHeight));
    zwlr_virtual_pointer_v1_frame(pointer_);
}

void VirtualPointer::button(std::uint32_t button, bool pressed) {
    zwlr_virtual_pointer_v1_button(
        pointer_, time_++, button,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
}

}  // namespace floater::wlprobe
