// wlprobe: a small Wayland client the tests run on their compositor.
//   wlprobe ready                      exits 0 once the compositor answers with an output
//   wlprobe window RRGGBB [STATE]      an ordinary window of one colour, maximized or
//                                      fullscreen if STATE says
//   wlprobe devices                    holds a virtual pointer and keyboard, so the seat has
//                                      them from the start, as with a real mouse and keyboard
//   wlprobe key CODE                   presses and releases a key (an evdev code)
//   wlprobe inputmap X Y W H           which pixels of the area take the pointer away from
//                                      a surface that covers the screen
//   wlprobe move X Y                   moves the pointer there
//   wlprobe drag X Y DX DY STEPS [B [burst | after-first FILE]]
//                                      a drag with the virtual pointer, left button unless
//                                      B says right or middle; "burst": the steps at once;
//                                      "after-first": the rest once FILE exists
#include <string>
#include <vector>

#include "ProbeClient.h"
#include "ProbeCommands.h"

int main(int argc, char** argv) {
    using namespace floater::wlprobe;
    if (argc < 2) fail("no command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "ready") {
        const ProbeClient client;
        return 0;
    }
    if (command == "window") return runWindow(args);
    if (command == "devices") return runDevices(args);
    if (command == "key") return runKey(args);
    if (command == "inputmap") return runInputMap(args);
    if (command == "drag") return runDrag(args);
    if (command == "move") return runMove(args);
    fail("unknown command " + command);
}
