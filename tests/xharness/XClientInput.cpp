#include <X11/extensions/XTest.h>

#include "xharness/XClient.h"

namespace floater::xharness {

void XClient::movePointer(int x, int y) const {
    XTestFakeMotionEvent(display(), DefaultScreen(display()), x, y, CurrentTime);
    sync();
}

void XClient::pressButton(unsigned button) const {
    XTestFakeButtonEvent(display(), button, True, CurrentTime);
    sync();
}

void XClient::releaseButton(unsigned button) const {
    XTestFakeButtonEvent(display(), button, False, CurrentTime);
    sync();
}

void XClient::click(int x, int y, unsigned button) const {
    // Arrive from the pixel beside, as a hand on the mouse does: the server only looks for
    // the window under the pointer afresh when it moves, and a shape changed under a still
    // pointer would otherwise leave the press to the window that was there before.
    movePointer(x > 0 ? x - 1 : x + 1, y);
    movePointer(x, y);
    pressButton(button);
    releaseButton(button);
}

void XClient::requestClose(Window client) const {
    constexpr long kSourcePager = 2;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = kSourcePager;
    XSendEvent(display(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    sync();
}

}  // namespace floater::xharness
