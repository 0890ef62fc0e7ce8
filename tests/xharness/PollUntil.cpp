/*
 * Repeats a caller's check at a short fixed interval, measuring the deadline on the steady clock
 * so that changes of the system time do not matter.
 */
#include "xharness/PollUntil.h"

#include <thread>

namespace floater::xharness {

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    // A state reached during the last sleep still counts, and a zero timeout still gets its one
    // check.
    return done();
}

}  // namespace floater::xharness
