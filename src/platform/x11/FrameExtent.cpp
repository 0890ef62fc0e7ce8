/*
 * Climbs the window tree to the root's child and measures that, so framed and unframed windows
 * take the same path.
 */
#include "platform/x11/FrameExtent.h"

#include "platform/x11/ErrorTrap.h"
#include "platform/x11/Resource.h"

namespace floater::platform::x11 {

bool TopLevelOf(Display* display, Window window, Window& top) {
    const Window root = DefaultRootWindow(display);
    while (true) {
        Window rootReturn = None;
        Window parent = None;
        XMemory<Window> children;
        unsigned int count = 0;
        if (XQueryTree(display, window, &rootReturn, &parent, children.out(), &count) == 0) {
            return false;
        }
        if (parent == root) break;
        if (parent == None) return false;  // the root itself
        // For a client inside one frame, the first turn climbs to the frame and the second stops
        // there, its parent being the root.
        window = parent;
    }
    top = window;
    return true;
}

// The frame belongs to the window manager and may go away at any moment, hence the trap.
bool FramedArea(Display* display, Window window, core::Rect& area) {
    ErrorTrap trap(display);
    Window top = None;
    if (!TopLevelOf(display, window, top)) return false;
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display, top, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return false;
    }
    // `area` is written only past this check, so a failure leaves the caller's value untouched.
    if (!trap.Succeeded()) return false;
    // The parent is the root, so x and y are root coordinates; width excludes the border, so 400
    // with border 2 gives 404.
    area = {x, y, static_cast<std::int32_t>(width + 2 * border),
            static_cast<std::int32_t>(height + 2 * border)};
    return true;
}

}  // namespace floater::platform::x11
