// What a backend window implements to receive its X events from the Connection.
#pragma once

#include <X11/Xlib.h>

#include "platform/base/NonCopyable.h"

namespace floater::platform::x11 {

class EventTarget : NonCopyable {
  public:
    EventTarget() = default;
    virtual ~EventTarget() = default;

    virtual void HandleEvent(XEvent& event) = 0;
    // Called before the program waits for the server: the last chance to send what is due.
    virtual void BeforeWait() {}
};

}  // namespace floater::platform::x11
