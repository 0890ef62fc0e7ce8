// `wlprobe devices`: a virtual pointer and keyboard held until the client is stopped;
// prints "ready" once the compositor has them.
// `wlprobe key CODE`: presses and releases the key of that evdev code.
// `wlprobe move X Y`: moves the pointer to (X, Y).
// `wlprobe drag X Y DX DY STEPS [left|right|middle] [burst | after-first FILE]`: presses the
// button (the left one unless named) at (X, Y), moves the pointer by (DX, DY) in STEPS equal
// steps, each one seen by the compositor before the next (with "burst" all sent at once,
// faster than the program's moves can follow), and releases it there. With "after-first" it
// prints "first step" once the compositor has seen the first step and goes on only when FILE
// exists: the caller waits meanwhile for the program to have followed that step, as a pointer
// that starts from rest at the press is still near where it was pressed when the program,
// however loaded the machine, takes the press.
#include <linux/input-event-codes.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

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

namespace {

// Up to a minute: the caller looks at the screen meanwhile, however slowly.
void awaitFile(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    struct stat info {};
    while (stat(path.c_str(), &info) != 0) {
        if (std::chrono::steady_clock::now() > deadline) fail("no " + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int runDrag(const std::vector<std::string>& args) {
    if (args.size() < 5 || args.size() > 8) {
        fail("usage: drag X Y DX DY STEPS [BUTTON [burst | after-first FILE]]");
    }
    const std::string name = args.size() >= 6 ? args[5] : "left";
    const bool burst = args.size() == 7 && args[6] == "burst";
    const bool paced = args.size() == 8 && args[6] == "after-first";
    if (args.size() >= 7 && !burst && !paced) fail("neither burst nor after-first: " + args[6]);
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
        if (paced && step == 1) {
            std::printf("first step\n");
            std::fflush(stdout);
            awaitFile(args[7]);
        }
    }
    // The release goes after the program had time to see the last step as part of the drag.
    if (burst) client.roundtrip();
    pointer.button(button, false);
    client.roundtrip();
    return 0;
}

}  // namespace floater::wlprobe
