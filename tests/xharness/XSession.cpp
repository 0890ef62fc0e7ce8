/*
 * Brings up a server, a window manager and a client on one display, then starts programs there and
 * finds their windows by pid.
 */
#include "xharness/XSession.h"

#include "xharness/PollUntil.h"

namespace floater::xharness {

// Members are initialised in declaration order, so server_ must be declared before wm_ and
// client_, which take its display name.
XSession::XSession(const XSessionOptions& options, const std::filesystem::path& logDir)
    : logDir_(logDir),
      server_(options.width, options.height, logDir),
      wm_(options.wm, server_.displayName(), logDir),
      client_(server_.displayName()) {}

Process XSession::start(std::vector<std::string> argv,
                        const std::filesystem::path& workDir) const {
    return Process(ProcessOptions{.argv = std::move(argv),
                                  .workDir = workDir,
                                  .env = {{"DISPLAY", displayName()}},
                                  .logDir = logDir_});
}

std::optional<Window> XSession::awaitWindowOf(Process& process,
                                              std::chrono::milliseconds timeout) const {
    std::optional<Window> window;
    pollUntil(
        [&] {
            window = client_.findClientByPid(process.pid());
            // An exit also ends the wait, so the window is checked again afterwards to tell the
            // two outcomes apart.
            return !process.running() || (window && client_.isViewable(*window));
        },
        timeout);
    if (window && client_.isViewable(*window)) return window;
    return std::nullopt;
}

}  // namespace floater::xharness
