/*
 * Runs wlprobe to its end through the subclass's start(), so the same call works on each
 * compositor, and turns a failure into an exception with wlprobe's stderr.
 */
#include "wlharness/Compositor.h"

#include <stdexcept>

namespace floater::wlharness {

std::string wlprobeBinary() { return WLPROBE_BINARY; }

std::string Compositor::probe(const std::vector<std::string>& args,
                              std::chrono::milliseconds timeout) const {
    std::vector<std::string> argv{wlprobeBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    xharness::Process probe = start(argv);
    const auto code = probe.waitExit(timeout);
    // An empty `code` means timed out. The message reads args.front(), so `args` must not be
    // empty.
    if (code != 0) {
        throw std::runtime_error("wlprobe " + args.front() + " failed (" +
                                 (code ? std::to_string(*code) : "timed out") +
                                 "): " + probe.readStderr());
    }
    return probe.readStdout();
}

}  // namespace floater::wlharness
