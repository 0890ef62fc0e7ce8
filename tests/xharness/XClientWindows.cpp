/*
 * Walks the server's window tree to find a process's windows, their top-level ancestors, positions
 * and stacking. The tree can change between two requests, so each step treats a failed query as a
 * window that has gone and gives nothing for it. Stacking comparisons first climb to the root's
 * children, since only siblings have an order among themselves.
 */
#include <algorithm>
#include <deque>

#include "xharness/XClient.h"

namespace floater::xharness {

namespace {

struct Tree {
    Window parent = None;
    std::vector<Window> children;  // bottom first
};

// Copies the child list out of Xlib's memory; a window without children gives an empty vector, a
// vanished one nullopt.
std::optional<Tree> queryTree(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return std::nullopt;
    Tree tree{parent, std::vector<Window>(children, children + count)};
    if (children != nullptr) XFree(children);
    return tree;
}

}  // namespace

std::vector<Window> XClient::findWindowsByPid(pid_t pid) const {
    std::vector<Window> found;
    // Taking from the front and appending children at the back visits the tree level by level, so
    // shallower windows are found first.
    std::deque<Window> pending{root()};
    while (!pending.empty()) {
        const Window window = pending.front();
        pending.pop_front();
        const std::vector<long> pids = cardinals(window, "_NET_WM_PID");
        if (pids.size() == 1 && pids.front() == pid) found.push_back(window);
        // A window destroyed since it was queued gives no tree and is passed over; the search goes
        // on with the rest.
        if (const auto tree = queryTree(display(), window)) {
            pending.insert(pending.end(), tree->children.begin(), tree->children.end());
        }
    }
    return found;
}

std::optional<Window> XClient::findClientByPid(pid_t pid) const {
    const std::vector<Window> windows = findWindowsByPid(pid);
    if (windows.empty()) return std::nullopt;
    return windows.front();
}

std::optional<Window> XClient::topLevelOf(Window window) const {
    // For a client inside a frame that is a child of the root, the first pass moves up to the
    // frame and the second returns it. An unframed window is returned at once.
    while (true) {
        const auto tree = queryTree(display(), window);
        if (!tree) return std::nullopt;
        if (tree->parent == root()) return window;
        if (tree->parent == None) return std::nullopt;  // the root itself
        window = tree->parent;
    }
}

std::optional<XWindowAttributes> XClient::attributes(Window window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display(), window, &attributes) == 0) return std::nullopt;
    return attributes;
}

bool XClient::isViewable(Window window) const {
    const auto a = attributes(window);
    return a && a->map_state == IsViewable;
}

std::optional<WindowGeometry> XClient::geometry(Window window) const {
    const auto a = attributes(window);
    if (!a) return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = None;
    // The x and y in the attributes are relative to the parent, which may be a frame. Translating
    // the window's own (0, 0) gives root coordinates of its inside corner, within the border.
    if (XTranslateCoordinates(display(), window, root(), 0, 0, &x, &y, &child) == False) {
        return std::nullopt;
    }
    return WindowGeometry{.inner = {x, y, a->width, a->height}, .border = a->border_width};
}

std::vector<Window> XClient::stackingOrder() const {
    const auto tree = queryTree(display(), root());
    return tree ? tree->children : std::vector<Window>{};
}

bool XClient::isAbove(Window upper, Window lower) const {
    const auto upperTop = topLevelOf(upper);
    const auto lowerTop = topLevelOf(lower);
    // Two windows under one top-level count as neither above the other.
    if (!upperTop || !lowerTop || upperTop == lowerTop) return false;
    const std::vector<Window> order = stackingOrder();
    const auto upperAt = std::find(order.begin(), order.end(), *upperTop);
    const auto lowerAt = std::find(order.begin(), order.end(), *lowerTop);
    // A top-level may vanish before the order is read. Its end() iterator would compare as
    // highest, so both are checked first. In the order {A, B, C}, bottom first, C is above A
    // because it comes later.
    return upperAt != order.end() && lowerAt != order.end() && upperAt > lowerAt;
}

}  // namespace floater::xharness
