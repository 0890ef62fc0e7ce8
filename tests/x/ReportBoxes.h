// The program's error reports: its report boxes as a user sees them (its dialog windows,
// whether one has the keyboard, keys pressed on it) and the lines it writes.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "xharness/XClient.h"

namespace floater::xtest {

// The windows of `pid` typed _NET_WM_WINDOW_TYPE_DIALOG, mapped or not.
std::vector<Window> reportBoxesOf(const xharness::XClient& x, pid_t pid);

// The first of them that is viewable, waited for; nullopt when none shows in time.
std::optional<Window> awaitReportBox(const xharness::XClient& x, pid_t pid);

bool hasInputFocus(const xharness::XClient& x, Window window);

// The OK button of `box` as drawn at rest: the area of its border's colour, in root
// coordinates; nullopt while none shows.
std::optional<xharness::Rect> okButtonOf(const xharness::XClient& x, Window box);

// Presses and releases `key` through XTEST; it goes to the focused window.
void pressKey(const xharness::XClient& x, KeySym key);

// The lines of `text` (a program's standard error), without their line ends.
std::vector<std::string> textLines(const std::string& text);

}  // namespace floater::xtest
