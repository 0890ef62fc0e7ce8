// The wait of a backend whose loop polls: until its window system's socket is readable, a
// signal that ends the program arrives, or the next timer is due.
#pragma once

#include <chrono>
#include <optional>

#include "platform/posix/SignalWatch.h"

namespace floater::platform::posix {

struct WaitResult {
    bool socketReadable = false;
    bool quitSignalled = false;
};

// Throws Exception when poll() fails for another reason than a signal.
WaitResult WaitForSocket(int socket, SignalWatch& signals,
                         std::optional<std::chrono::steady_clock::time_point> due);

}  // namespace floater::platform::posix
