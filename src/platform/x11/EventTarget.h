// What a backend window implements to receive its X events from the Connection.
#pragma once

#include <X11/Xlib.h>

namespace floater::platform::x11 {

class EventTarget {
  public:
    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;
    EventTarget(EventTarget&&) = delete;
    EventTarget& operator=(EventTarget&&) = delete;
    virtual ~EventTarget() = default;

    virtual void HandleEvent(XEvent& event) = 0;
    // Called before the program waits for the server: the last chance to send what is due.
    virtual void BeforeWait() {}
};

}  // namespace floater::platform::x11
