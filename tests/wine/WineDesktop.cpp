/*
 * Builds a close request by hand and plays key chords through XTest, syncing with the server once
 * the events of a call are queued.
 */
#include "WineDesktop.h"

#include <X11/extensions/XTest.h>

#include <iterator>

namespace floater::winetest {

void sendDeleteWindow(const xh::XClient& x, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(x.display(), window, False, NoEventMask, &event);
    x.sync();
}

void pressKeys(const xh::XClient& x, std::initializer_list<KeySym> keys) {
    Display* display = x.display();
    for (const KeySym key : keys) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    }
    x.sync();
}

}  // namespace floater::winetest
