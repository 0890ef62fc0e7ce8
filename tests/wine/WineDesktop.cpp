#include "WineDesktop.h"

namespace floater::winetest {

void sendDeleteWindow(const xh::XClient& x, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.display(), window, False, NoEventMask, &event);
    x.sync();
}

}  // namespace floater::winetest
