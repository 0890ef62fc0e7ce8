// Reading and writing the window properties that window managers look at.
#pragma once

#include <X11/Xlib.h>

#include <span>
#include <string>

#include "platform/x11/Atoms.h"

namespace floater::platform::x11 {

inline constexpr const char* kResourceName = "floater";
inline constexpr const char* kResourceClass = "Floater";

void SetClassHint(Display* display, Window window);
// WM_CLIENT_MACHINE and _NET_WM_PID: together they let tools find the process.
void SetClientMachineAndPid(Display* display, const Atoms& atoms, Window window);
void SetWindowProperty(Display* display, Window window, Atom property, Window value);
void SetCardinal(Display* display, Window window, Atom property, unsigned long value);
void SetAtomList(Display* display, Window window, Atom property, std::span<const Atom> atoms);
void SetUtf8Property(Display* display, const Atoms& atoms, Window window, Atom property,
                     const std::string& text);

// False when the property is missing or not a WINDOW.
bool GetWindowProperty(Display* display, Window window, Atom property, Window& value);
bool HasAtomInList(Display* display, Window window, Atom property, Atom wanted);

// The X server's time now, from the PropertyNotify of an empty append to a property of
// `window`, which must select PropertyChangeMask. Waits for that one event; the others stay
// queued.
Time ServerTime(Display* display, Window window, Atom property);

}  // namespace floater::platform::x11
