// What a window manager reads from a modal dialog before it is mapped: its caption, owner,
// type and state, a fixed size at a position the program chose, and how it may be closed.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "core/Placement.h"
#include "platform/x11/Atoms.h"

namespace floater::platform::x11 {

struct DialogHints {
    std::string caption;
    Window owner = None;  // the window the dialog belongs to (WM_TRANSIENT_FOR)
    Window leader = None;
    core::Rect geometry;
};

void SetDialogHints(Display* display, const Atoms& atoms, Window window, const DialogHints& hints);

}  // namespace floater::platform::x11
