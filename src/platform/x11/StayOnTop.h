// The windows that must stay above the others, and who keeps them there. A window manager
// does, for windows it keeps _NET_WM_STATE_ABOVE on. Without a manager, and for windows
// whose ABOVE the manager dropped after the map (fvwm3's defaults, herbstluftwm), the
// program raises them itself whenever another window is mapped or restacked over them.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/x11/Atoms.h"

namespace floater::platform::x11 {

class StayOnTop {
  public:
    StayOnTop(Display* display, const Atoms& atoms) : display_(display), atoms_(atoms) {}

    void Add(Window window);
    void Remove(Window window);
    [[nodiscard]] bool Contains(Window window) const;

    // Whether the program must watch the root's children to keep its windows on top.
    [[nodiscard]] bool RaisesItself() const { return !managed_ || !dropped_.empty(); }
    // A window manager came or went. Returns whether RaisesItself() changed.
    bool SetManaged(bool managed);
    // One of the windows was mapped or its _NET_WM_STATE changed. Returns whether
    // RaisesItself() changed.
    bool CheckState(Window window);

    // Another window of the root was mapped or restacked: raises ours above it, unless it
    // is a menu or tooltip (override-redirect) or wants to be above itself.
    void Restacked(Window cause, bool overrideRedirect);

  private:
    [[nodiscard]] bool IsOurs(Window topLevel) const;
    [[nodiscard]] bool WantsToBeAbove(Window window) const;
    [[nodiscard]] bool Covered(Window window) const;
    void RaiseAll(const std::vector<Window>& windows) const;

    Display* display_;
    const Atoms& atoms_;
    bool managed_ = false;
    std::vector<Window> windows_;
    std::vector<Window> dropped_;  // managed, but not kept above
};

}  // namespace floater::platform::x11
