// The atoms the backend uses, interned together in one round trip when the display opens.
#pragma once

#include <X11/Xlib.h>

namespace floater::platform::x11 {

struct Atoms {  // every member is listed in Atoms.cpp
    Atom WM_PROTOCOLS;
    Atom WM_DELETE_WINDOW;
    Atom WM_CLIENT_LEADER;
    Atom UTF8_STRING;
    Atom _NET_WM_NAME;
    Atom _NET_WM_PID;
    Atom _NET_WM_STATE;
    Atom _NET_WM_USER_TIME;
    Atom _NET_WM_STATE_ABOVE;
    Atom _NET_WM_STATE_SKIP_TASKBAR;
    Atom _NET_WM_STATE_SKIP_PAGER;
    Atom _NET_WM_STATE_MODAL;
    Atom _NET_WM_WINDOW_TYPE;
    Atom _NET_WM_WINDOW_TYPE_UTILITY;
    Atom _NET_WM_WINDOW_TYPE_DIALOG;
    Atom _NET_WM_WINDOW_TYPE_NORMAL;
    Atom _NET_SUPPORTING_WM_CHECK;
    Atom _NET_ACTIVE_WINDOW;
    Atom _MOTIF_WM_HINTS;
    Atom _GTK_FRAME_EXTENTS;
};

// Fills `atoms` with one XInternAtoms call.
void InternAtoms(Display* display, Atoms& atoms);

}  // namespace floater::platform::x11
