/*
 * Blocks the signals that end a program and takes them from a non-blocking signalfd instead, with
 * one set shared by blocking, reading and unblocking.
 */
#include "platform/posix/SignalWatch.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/base/Exceptions.h"

namespace floater::platform::posix {

namespace {

sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

SignalWatch::SignalWatch() {
    const sigset_t set = WatchedSignals();
    // Blocked first: an unblocked signal would take its default action and end the process instead
    // of waiting in the descriptor.
    if (sigprocmask(SIG_BLOCK, &set, nullptr) == 0) {
        fd_ = UniqueFd(signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    }
    if (!fd_) throw Exception(std::string("cannot watch signals: ") + std::strerror(errno));
}

SignalWatch::~SignalWatch() {
    const sigset_t set = WatchedSignals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool SignalWatch::Drain() {
    bool received = false;
    signalfd_siginfo info{};
    // Reads until nothing is left, so several signals give one true.
    while (read(fd_.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        received = true;
    return received;
}

}  // namespace floater::platform::posix
