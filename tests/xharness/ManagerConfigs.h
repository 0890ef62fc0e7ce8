// How the tests start the window managers other than openbox: a command line and a config
// of the manager's own that starts quietly (no autostart programs, wallpaper or dialogs, no
// panels but icewm's own taskbar) and, for awesome and fvwm3, gives every window a border
// and a title bar.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "xharness/WmKind.h"

namespace floater::xharness {

struct ManagerLaunch {
    std::vector<std::string> argv;
    // Exists once the manager has run its start-up script; empty: no such script.
    std::filesystem::path readyFile;
    bool sessionBus = false;  // runs only with a D-Bus session bus
};

// Writes the config of `kind` under `home` (the manager's HOME) and returns how to start
// it. Throws std::runtime_error when a file cannot be written; std::logic_error for kinds
// that are not one of these managers.
ManagerLaunch writeManagerConfig(WmKind kind, const std::filesystem::path& home);

}  // namespace floater::xharness
