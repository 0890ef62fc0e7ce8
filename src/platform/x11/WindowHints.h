// What a window manager reads from a top-level window of the program before it maps it:
// its names, its place in the application, a fixed size (and the position the program
// chose), how it takes the focus, its decorations, type and state. The figure and the
// report box both write theirs here.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Placement.h"
#include "platform/x11/Atoms.h"

namespace floater::platform::x11 {

// _MOTIF_WM_HINTS: which functions the manager offers and which decorations it draws.
struct MotifHints {
    std::optional<long> functions;  // a set of kMotifFunction...; none: the manager's own
    long decorations = 0;           // a set of kMotifDecor...; 0: none at all
};
inline constexpr long kMotifFunctionMove = 1L << 2;
inline constexpr long kMotifFunctionClose = 1L << 5;
inline constexpr long kMotifDecorBorder = 1L << 1;
inline constexpr long kMotifDecorTitle = 1L << 3;
inline constexpr long kMotifDecorMenu = 1L << 4;

struct WindowHints {
    std::string caption;
    Window leader = None;        // the application's leader window (client and group leader)
    Window transientFor = None;  // the window a dialog belongs to; None: not a dialog
    core::Rect geometry;         // the size is fixed; x and y count where `placed`
    bool placed = false;         // the position is the program's choice
    int gravity = NorthWestGravity;
    std::optional<MotifHints> motif;  // none: the manager decorates as it likes
    // _GTK_FRAME_EXTENTS of 0: the window draws all of its edge itself, so a compositing
    // manager casts no shadow of its own around it (mutter shades a shaped window's outline).
    bool drawsOwnEdge = false;
    std::vector<Atom> types;   // _NET_WM_WINDOW_TYPE, the preferred first
    std::vector<Atom> states;  // _NET_WM_STATE before the map
    // _NET_WM_USER_TIME: the server time of the user activity the window answers; none: not
    // set (the manager then decides about the focus as it would without the hint).
    std::optional<Time> userTime;
};

void SetWindowHints(Display* display, const Atoms& atoms, Window window, const WindowHints& hints);
// WM_NORMAL_HINTS alone, for a position chosen after the other hints were written.
void SetSizeHints(Display* display, Window window, const WindowHints& hints);

}  // namespace floater::platform::x11
