/*
 * Finds a process's dialogs by their window type, waits for a viewable one, and inspects or drives
 * it over the test's own X connection. Keys are not addressed to a box, so a test needs
 * hasInputFocus to hold before it calls pressKey.
 */
#include "ReportBoxes.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "xharness/Image.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {

std::vector<Window> reportBoxesOf(const xharness::XClient& x, pid_t pid) {
    std::vector<Window> boxes;
    for (const Window w : x.findWindowsByPid(pid)) {
        const std::vector<std::string> types = x.atomNames(w, "_NET_WM_WINDOW_TYPE");
        if (std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != types.end()) {
            boxes.push_back(w);
        }
    }
    return boxes;
}

std::optional<Window> awaitReportBox(const xharness::XClient& x, pid_t pid) {
    std::optional<Window> box;
    // The poll's result can be dropped because box is still empty after a timeout.
    xharness::pollUntil([&] {
        for (const Window w : reportBoxesOf(x, pid)) {
            if (x.isViewable(w)) box = w;
        }
        return box.has_value();
    });
    return box;
}

std::optional<xharness::Rect> okButtonOf(const xharness::XClient& x, Window box) {
    constexpr std::uint32_t kOkBorder = 0x0078D7;
    const std::optional<xharness::WindowGeometry> geometry = x.geometry(box);
    if (!geometry) return std::nullopt;
    const xharness::Rect area = geometry->inner;
    std::optional<xharness::Rect> border = xharness::boundsOf(x.grabRoot(area), kOkBorder);
    if (border) {
        // The bounds count from the grabbed area's corner: x 40 in an area starting at 300 becomes
        // 340 on the root.
        border->x += area.x;
        border->y += area.y;
    }
    return border;
}

bool hasInputFocus(const xharness::XClient& x, Window window) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    // Only the window itself counts, not a focused child or parent of it.
    return focus == window;
}

void pressKey(const xharness::XClient& x, KeySym key) {
    const KeyCode code = XKeysymToKeycode(x.display(), key);
    XTestFakeKeyEvent(x.display(), code, True, CurrentTime);
    // Without this release the server would hold the key down. CurrentTime is 0, which here means
    // no delay.
    XTestFakeKeyEvent(x.display(), code, False, CurrentTime);
    x.sync();
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines and empty text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace floater::xtest
