// Running the program under test on a test desktop.
#pragma once

// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include "xharness/WmTest.h"
// The rest after it.
#include <X11/Xlib.h>

#include <string>

#include "xharness/Geometry.h"
#include "xharness/Process.h"

namespace floater::xtest {

namespace xh = floater::xharness;

inline constexpr int kWindowSize = 200;

// The program's path: the build's floater (FloaterBinary.cpp, in floater_xtest_binary), or
// what a test program that runs another build defines instead.
std::string floaterBinary();

// The program running on a desktop, and its window once viewable.
struct Floater {
    xh::Process& process;
    Window window;
};

// Starts the program in desktop.runDir() and waits until its window is viewable; throws
// (with the program's exit code and stderr) when no window shows.
Floater startFloater(xh::XDesktop& desktop);

// Stops the program and waits until the window manager has let go of its window (it is no
// longer in _NET_CLIENT_LIST). The next program's window may get the same id, as the server
// hands out a gone client's ids again, and a manager still unmanaging the old window would
// act on the new one: openbox reparents it to the root at the old place and erases its
// state, and xcompmgr, late as well, takes it for a top-level window it cannot paint.
::testing::AssertionResult stopFloater(xh::XDesktop& desktop, const Floater& floater);

// The client window's area in root coordinates (inside any border).
xh::Rect windowArea(const xh::XClient& x, Window window);

}  // namespace floater::xtest
