/*
 * Brings up one test's display from the bottom: first the server, then the window manager and the
 * client connection, which both need the name that server reports. Programs started here get the
 * same name as DISPLAY, and their windows are then looked up by pid over the test's own
 * connection.
 */
#include "xharness/TestDisplay.h"

#include "xharness/PollUntil.h"

namespace floater::xharness {

// Members initialise in the order the class declares them, so server_ must stay declared ahead of
// wm_ and client_.
TestDisplay::TestDisplay(const TestDisplayOptions& options, const std::filesystem::path& logDir)
    : logDir_(logDir),
      server_(XServerOptions{.kind = options.server,
                             .width = options.width,
                             .height = options.height,
                             .depth = options.depth,
                             .logDir = logDir,
                             .extraArgs = options.serverArgs}),
      wm_(options.wm, server_.displayName(), logDir),
      client_(server_.displayName()) {}

Process TestDisplay::start(std::vector<std::string> argv,
                           const std::filesystem::path& workDir) const {
    return Process(ProcessOptions{.argv = std::move(argv),
                                  .workDir = workDir,
                                  .env = {{"DISPLAY", displayName()}},
                                  .logDir = logDir_});
}

std::optional<Window> TestDisplay::awaitWindowOf(Process& process,
                                                 std::chrono::milliseconds timeout) const {
    std::optional<Window> shown;
    const auto findShown = [&] {
        for (const Window w : client_.findWindowsByPid(process.pid())) {
            if (client_.isViewable(w)) return std::optional<Window>(w);
        }
        return std::optional<Window>();
    };
    pollUntil(
        [&] {
            // Looks for the window before checking the process, so one found in the same round as
            // the exit is still returned.
            shown = findShown();
            return shown || !process.running();
        },
        timeout);
    return shown;
}

}  // namespace floater::xharness
