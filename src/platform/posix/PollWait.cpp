/*
 * Sleeps in one poll() on two descriptors, the window system's socket and the signalfd, with the
 * next timer's deadline as the timeout, and reports which of the two woke it.
 */
#include "platform/posix/PollWait.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/base/Exceptions.h"

namespace floater::platform::posix {

namespace {

// Milliseconds until `due`, rounded up so the loop never wakes just before a deadline.
int MillisecondsUntil(std::chrono::steady_clock::time_point due) {
    const auto left = due - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // Rounded up, 2.1 ms gives 3; a longer wait than poll()'s int can hold is cut to INT_MAX.
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

}  // namespace

WaitResult WaitForSocket(int socket, SignalWatch& signals,
                         std::optional<std::chrono::steady_clock::time_point> due) {
    std::array<pollfd, 2> fds{{{socket, POLLIN, 0}, {signals.Fd(), POLLIN, 0}}};
    const int timeout = due ? MillisecondsUntil(*due) : -1;
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
        throw Exception(std::string("waiting for events failed: ") + std::strerror(errno));
    }
    WaitResult result;
    // POLLERR and POLLHUP count too, so a broken connection reaches the caller. After EINTR both
    // results are false.
    result.socketReadable = fds[0].revents != 0;
    result.quitSignalled = (fds[1].revents & POLLIN) != 0 && signals.Drain();
    return result;
}

}  // namespace floater::platform::posix
