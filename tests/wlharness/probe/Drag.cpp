// `wlprobe pointer`: a virtual pointer held until the client is stopped; prints "ready" once
// the compositor has it.
// `wlprobe drag X Y DX DY STEPS`: presses the left button at (X, Y), moves the pointer by
// (DX, DY) in STEPS equal steps, each one seen by the compositor before the next, and
// releases it there.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ProbeClient.h"
#include "ProbeCommands.h"
#include "VirtualPointer.h"

namespace floater::wlprobe {

int runPointer(const std::vector<std::string>& args) {
    if (!args.empty()) fail("usage: pointer");
    ProbeClient client;
    const VirtualPointer pointer(client);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) client.dispatch();
}

int runDrag(const std::vector<std::string>& args) {
    if (args.size() != 5) fail("usage: drag X Y DX DY STEPS");
    const int x = std::stoi(args[0]);
    const int y = std::stoi(args[1]);
    const int dx = std::stoi(args[2]);
    const int dy = std::stoi(args[3]);
    const int steps = std::max(1, std::stoi(args[4]));
    ProbeClient client;
    VirtualPointer pointer(client);
    pointer.moveTo(x, y);
    client.roundtrip();
    pointer.left(true);
    client.roundtrip();
    for (int step = 1; step <= steps; ++step) {
        pointer.moveTo(x + dx * step / steps, y + dy * step / steps);
        client.roundtrip();
    }
    pointer.left(false);
    client.roundtrip();
    return 0;
}

}  // namespace floater::wlprobe
