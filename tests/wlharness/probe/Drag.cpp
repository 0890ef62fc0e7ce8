// `wlprobe devices`: a virtual pointer and keyboard held until the client is stopped;
// prints "ready" once the compositor has them.
// `wlprobe key CODE`: presses and releases the key of that evdev code.
// `wlprobe move X Y`: moves the pointer to (X, Y).
// `wlprobe drag X Y DX DY STEPS [left|right|middle] [burst]`: presses the button (the left
// one unless named) at (X, Y), moves the pointer by (DX, DY) in STEPS equal steps, each one
// seen by the compositor before the next (with "burst" all sent at once, faster than the
// program's moves can follow), and releases it there.
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ProbeClient.h"
#include "ProbeCommands.h"
#include "VirtualKeyboard.h"
#include "VirtualPointer.h"

namespace floater::wlprobe {

int runDevices(const std::vector<std::string>& args) {
    if (!args.empty()) fail("usage: devices");
    ProbeClient client;
    const VirtualPointer pointer(client);
    const VirtualKeyboard keyboard(client);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) client.dispatch();
}

int runKey(const std::vector<std::string>& args) {
    if (args.size() != 1) fail("usage: key CODE");
    ProbeClient client;
    VirtualKeyboard keyboard(client);
    keyboard.tap(static_cast<std::uint32_t>(std::stoul(args[0])));
    return 0;
}

int runMove(const std::vector<std::string>& args) {
    if (args.size() != 2) fail("usage: move X Y");
    ProbeClient client;
    VirtualPointer pointer(client);
    pointer.moveTo(std::stoi(args[0]), std::stoi(args[1]));
    client.roundtrip();
    return 0;
}

int runDrag(const std::vector<std::string>& args) {
    if (args.size() < 5 || args.size() > 7) fail("usage: drag X Y DX DY STEPS [BUTTON [burst]]");
    const std::string name = args.size() >= 6 ? args[5] : "left";
    const bool burst = args.size() == 7 && args[6] == "burst";
    if (args.size() == 7 && !burst) fail("not burst: " + args[6]);
    const std::uint32_t button = name == "right"    ? BTN_RIGHT
                                 : name == "middle" ? BTN_MIDDLE
                                 : name == "left"   ? BTN_LEFT
                                                    : (fail("no button " + name), 0);
    const int x = std::stoi(args[0]);
    const int y = std::stoi(args[1]);
    const int dx = std::stoi(args[2]);
    const int dy = std::stoi(args[3]);
    const int steps = std::max(1, std::stoi(args[4]));
    ProbeClient client;
    VirtualPointer pointer(client);
    pointer.moveTo(x, y);
    client.roundtrip();
    pointer.button(button, true);
    client.roundtrip();
    for (int step = 1; step <= steps; ++step) {
        pointer.moveTo(x + dx * step / steps, y + dy * step / steps, true);
        if (!burst) client.roundtrip();
    }
    // The release goes after the program had time to see the last step as part of the drag.
    if (burst) client.roundtrip();
    pointer.button(button, false);
    client.roundtrip();
    return 0;
}

}  // namespace floater::wlprobe
