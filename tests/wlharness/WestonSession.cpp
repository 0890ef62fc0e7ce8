/*
 * Runs a weston child process as an unprivileged user for as long as the session object lives. The
 * constructor prepares the folders, launches weston and polls until its socket file exists and its
 * log has named an X display. That display and the socket name then go into the environment of
 * each program that start() launches, so both must be known before the constructor returns.
 */
#include "wlharness/WestonSession.h"

#include <regex>
#include <stdexcept>

#include "xharness/PollUntil.h"

namespace floater::wlharness {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// weston names its XWayland display in its log: "xserver listening on display :1".
std::string xDisplayIn(const std::string& log) {
    static const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch found;
    return std::regex_search(log, found, listening) ? found[1].str() : "";
}

}  // namespace

WestonSession::WestonSession(const fs::path& root)
    : logDir_(root / "logs"), runtimeDir_(root / "weston-run") {
    // Sets root to mode 0755: the unprivileged user has to pass through it to reach the runtime
    // folder, while writing stays with the owner.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(logDir_);
    user_.makeRuntimeDir(runtimeDir_);
    weston_.emplace(user_.start({"weston", "--backend=headless-backend.so", "--xwayland",
                                 "--width=800", "--height=600", "--socket=" + waylandDisplay_},
                                {},
                                {{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                                 {"HOME", runtimeDir_.string()},
                                 {"WAYLAND_DISPLAY", std::nullopt},
                                 {"DISPLAY", std::nullopt}},
                                logDir_));
    const bool up = xharness::pollUntil(
        [&] {
            // A weston that has exited ends the wait at once instead of using up the 30 seconds;
            // the check after the poll turns it into the exception.
            if (!weston_->running()) return true;
            xDisplay_ = xDisplayIn(weston_->readStderr());
            return !xDisplay_.empty() && fs::exists(runtimeDir_ / waylandDisplay_);
        },
        30s);
    if (!up || !weston_->running()) {
        throw std::runtime_error("weston did not come up: " + weston_->readStderr());
    }
}

xharness::Process WestonSession::start(std::vector<std::string> argv, const fs::path& workDir,
                                       const Environment& env) const {
    Environment all{{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                    {"HOME", runtimeDir_.string()},
                    {"WAYLAND_DISPLAY", waylandDisplay_},
                    {"DISPLAY", xDisplay_}};
    // The caller's entries go in last, so they replace a default of the same name.
    for (const auto& [name, value] : env) all[name] = value;
    return user_.start(std::move(argv), workDir, all, logDir_);
}

}  // namespace floater::wlharness
