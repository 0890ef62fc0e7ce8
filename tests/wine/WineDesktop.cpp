#include "WineDesktop.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

void pressAltF4(const xh::XClient& x) {
    Display* display = x.display();
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
    const KeyCode f4 = XKeysymToKeycode(display, XK_F4);
    XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, f4, True, CurrentTime);
    XTestFakeKeyEvent(display, f4, False, CurrentTime);
    XTestFakeKeyEvent(display, alt, False, CurrentTime);
    x.sync();
}

}  // namespace floater::winetest
