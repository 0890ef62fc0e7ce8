#include "Floater.h"

#include <stdexcept>

#include "xharness/PollUntil.h"

namespace floater::xtest {

std::string floaterBinary() { return FLOATER_BINARY; }

Floater startFloater(xh::XDesktop& desktop) {
    xh::Process& process = desktop.start({floaterBinary()});
    const std::optional<Window> window = desktop.awaitWindowOf(process);
    if (!window) {
        const std::optional<int> code = process.waitExit(xh::kPollInterval);
        throw std::runtime_error(
            "floater showed no window (" +
            (code ? "exit code " + std::to_string(*code) : std::string("still running")) +
            "); stderr: " + process.readStderr());
    }
    return {process, *window};
}

xh::Rect windowArea(const xh::XClient& x, Window window) {
    const auto geometry = x.geometry(window);
    return geometry ? geometry->inner : xh::Rect{};
}

}  // namespace floater::xtest
