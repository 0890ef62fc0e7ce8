/*
 * Launches the program on a test desktop, pairs its process with the window it opens, and later
 * takes both down. stopFloater works on what startFloater returned, and the process in it is only
 * a reference.
 */
#include "Floater.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "xharness/PollUntil.h"

namespace floater::xtest {

Floater startFloater(xh::XDesktop& desktop) {
    xh::Process& process = desktop.start({floaterBinary()});
    const std::optional<Window> window = desktop.awaitWindowOf(process);
    if (!window) {
        // One poll interval lets a program that is just exiting yield its code; otherwise it is
        // reported as still running.
        const std::optional<int> code = process.waitExit(xh::kPollInterval);
        throw std::runtime_error(
            "floater showed no window (" +
            (code ? "exit code " + std::to_string(*code) : std::string("still running")) +
            "); stderr: " + process.readStderr());
    }
    return {process, *window};
}

::testing::AssertionResult stopFloater(xh::XDesktop& desktop, const Floater& floater) {
    floater.process.stop();
    const xh::XClient& x = desktop.x();
    // Reads the list afresh at each poll; an empty list counts as let go.
    const auto managed = [&] {
        const std::vector<long> clients = x.cardinals(x.root(), "_NET_CLIENT_LIST");
        return std::find(clients.begin(), clients.end(), static_cast<long>(floater.window)) !=
               clients.end();
    };
    if (xh::pollUntil([&] { return !managed(); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window manager still lists the stopped window";
}

xh::Rect windowArea(const xh::XClient& x, Window window) {
    const auto geometry = x.geometry(window);
    // A window without geometry gives an empty rectangle, not a failure.
    return geometry ? geometry->inner : xh::Rect{};
}

}  // namespace floater::xtest
