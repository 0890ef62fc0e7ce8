#include "platform/x11/StayOnTop.h"

#include <algorithm>

#include "platform/x11/ErrorTrap.h"
#include "platform/x11/FrameExtent.h"
#include "platform/x11/Properties.h"
#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

namespace {

bool Has(const std::vector<Window>& windows, Window window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Children bottom first, as the server stacks them.
std::vector<Window> ChildrenOf(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    XMemory<Window> children;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, children.out(), &count) == 0 ||
        children.get() == nullptr) {
        return {};
    }
    return {children.get(), children.get() + count};
}

bool Overlap(const XWindowAttributes& a, const XWindowAttributes& b) {
    const auto right = [](const XWindowAttributes& w) {
        return w.x + w.width + 2 * w.border_width;
    };
    const auto bottom = [](const XWindowAttributes& w) {
        return w.y + w.height + 2 * w.border_width;
    };
    return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
}

// Whether `window`, or a descendant of it up to `depth` levels down, has
// _NET_WM_STATE_ABOVE.
bool StateSaysAbove(Display* display, const Atoms& atoms, Window window, int depth) {
    if (HasAtomInList(display, window, atoms._NET_WM_STATE, atoms._NET_WM_STATE_ABOVE)) {
        return true;
    }
    if (depth == 0) return false;
    const std::vector<Window> children = ChildrenOf(display, window);
    return std::any_of(children.begin(), children.end(), [&](Window child) {
        return StateSaysAbove(display, atoms, child, depth - 1);
    });
}

}  // namespace

void StayOnTop::Add(Window window) { windows_.push_back(window); }

void StayOnTop::Remove(Window window) {
    std::erase(windows_, window);
    std::erase(dropped_, window);
}

bool StayOnTop::Contains(Window window) const { return Has(windows_, window); }

bool StayOnTop::SetManaged(bool managed) {
    const bool before = RaisesItself();
    managed_ = managed;
    dropped_.clear();  // a new manager reads the state anew
    if (!managed_) RaiseAll(windows_);
    return RaisesItself() != before;
}

// The manager writes the state it keeps after the map; until then it is the one the
// program asked for.
bool StayOnTop::CheckState(Window window) {
    if (!managed_ || !Contains(window)) return false;
    const bool before = RaisesItself();
    ErrorTrap trap(display_);
    const bool kept = StateSaysAbove(display_, atoms_, window, 0);
    if (!trap.Succeeded()) return false;
    std::erase(dropped_, window);
    if (!kept) {
        dropped_.push_back(window);
        RaiseAll({window});
    }
    return RaisesItself() != before;
}

void StayOnTop::Restacked(Window cause, bool overrideRedirect) {
    if (!RaisesItself() || windows_.empty() || overrideRedirect || IsOurs(cause)) return;
    if (cause != None && WantsToBeAbove(cause)) return;
    if (!managed_) {
        RaiseAll(windows_);
        return;
    }
    if (std::any_of(dropped_.begin(), dropped_.end(), [&](Window w) { return Covered(w); })) {
        std::vector<Window> raised;
        for (Window window : windows_) {
            if (Has(dropped_, window)) raised.push_back(window);
        }
        RaiseAll(raised);
    }
}

// Under a manager the root's children are frames: ours are the frames of our windows.
bool StayOnTop::IsOurs(Window topLevel) const {
    if (Contains(topLevel)) return true;
    return std::any_of(dropped_.begin(), dropped_.end(), [&](Window window) {
        Window top = None;
        return TopLevelOf(display_, window, top) && top == topLevel;
    });
}

// A frame carries no state of its own: its client, a child or grandchild of it, does.
bool StayOnTop::WantsToBeAbove(Window window) const {
    ErrorTrap trap(display_);
    const bool wants = StateSaysAbove(display_, atoms_, window, managed_ ? 2 : 0);
    return trap.Succeeded() && wants;
}

// Whether a viewable window that is not ours lies over the frame of `window`. (Managers keep
// windows of their own above all, fvwm3 one off the screen.)
bool StayOnTop::Covered(Window window) const {
    ErrorTrap trap(display_);
    Window top = None;
    XWindowAttributes ours{};
    if (!TopLevelOf(display_, window, top) || XGetWindowAttributes(display_, top, &ours) == 0) {
        return false;
    }
    const std::vector<Window> order = ChildrenOf(display_, DefaultRootWindow(display_));
    auto it = std::find(order.begin(), order.end(), top);
    if (it == order.end()) return false;
    const bool covered = std::any_of(std::next(it), order.end(), [&](Window above) {
        XWindowAttributes other{};
        return !IsOurs(above) && XGetWindowAttributes(display_, above, &other) != 0 &&
               other.map_state == IsViewable && other.override_redirect == False &&
               Overlap(ours, other);
    });
    return trap.Succeeded() && covered;
}

// Raising a framed client asks its manager to raise the frame.
void StayOnTop::RaiseAll(const std::vector<Window>& windows) const {
    for (Window window : windows) XRaiseWindow(display_, window);
}

}  // namespace floater::platform::x11
