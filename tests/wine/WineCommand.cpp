/*
 * Runs each helper to its exit under a time limit, and builds the orderly end of Wine from two
 * such runs.
 */
#include "WineCommand.h"

#include <optional>
#include <stdexcept>

#include "xharness/Process.h"
#include "xharness/TempDir.h"

namespace floater::winetest {

namespace xh = floater::xharness;
using namespace std::chrono_literals;

void runToEnd(std::vector<std::string> argv, const std::filesystem::path& logDir,
              std::chrono::milliseconds timeout, bool mayFail) {
    xh::Process helper(xh::ProcessOptions{.argv = std::move(argv), .logDir = logDir});
    const std::optional<int> code = helper.waitExit(timeout);
    // No exit code means the timeout passed, which throws even with `mayFail`; that forgives only
    // a nonzero code.
    if (!code || (code != 0 && !mayFail)) {
        throw std::runtime_error(helper.name() + " failed: " + helper.readStderr());
    }
}

void endWine() {
    const xh::TempDir logs;
    runToEnd({"wineserver", "-k"}, logs.path(), 30s, true);  // "no server" is fine too
    runToEnd({"wineserver", "-w"}, logs.path(), 30s, true);
}

}  // namespace floater::winetest
