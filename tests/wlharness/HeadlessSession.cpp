#include "wlharness/HeadlessSession.h"

#include <fstream>
#include <stdexcept>

#include "xharness/PollUntil.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

namespace {

constexpr auto kStartTimeout = 60s;

std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

HeadlessSession::HeadlessSession(const fs::path& root, std::string waylandDisplay)
    : root_(root),
      logDir_(root / "logs"),
      runtimeDir_(root / "run"),
      waylandDisplay_(std::move(waylandDisplay)) {
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(logDir_);
    user_.makeRuntimeDir(runtimeDir_);
    bus_.emplace(user_.start({"dbus-daemon", "--session", "--nofork",
                              "--address=unix:path=" + (runtimeDir_ / "bus").string()},
                             {}, {{"XDG_RUNTIME_DIR", runtimeDir_.string()}}, logDir_));
    if (!xharness::pollUntil([&] { return fs::exists(runtimeDir_ / "bus") || !bus_->running(); },
                             kStartTimeout) ||
        !bus_->running()) {
        throw std::runtime_error("no session bus: " + bus_->readStderr());
    }
    const fs::path script = sessionScript();
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "printenv DISPLAY > " << userFile("x-display.part") << " && mv "
        << userFile("x-display.part") << " " << userFile("x-display") << "\n"
        << "exec " << wlprobeBinary() << " devices > " << userFile("devices") << "\n";
    out.close();
    fs::permissions(script, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                fs::perms::group_read | fs::perms::group_exec);
}

// The compositor first: the session program ends with it; then the bus.
HeadlessSession::~HeadlessSession() {
    if (compositor_) compositor_->stop();
    if (bus_) bus_->stop();
}

fs::path HeadlessSession::sessionScript() const { return root_ / "session.sh"; }
fs::path HeadlessSession::userFile(const std::string& name) const { return runtimeDir_ / name; }

Environment HeadlessSession::compositorEnvironment(const Environment& extra) const {
    Environment env{{"XDG_RUNTIME_DIR", runtimeDir_.string()},
                    {"HOME", runtimeDir_.string()},
                    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtimeDir_ / "bus").string()},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"DISPLAY", std::nullopt}};
    env.insert(extra.begin(), extra.end());
    return env;
}

void HeadlessSession::awaitReady(const std::string& name) {
    const bool up = xharness::pollUntil(
        [&] {
            return !compositor_->running() ||
                   (fs::exists(runtimeDir_ / waylandDisplay_) &&
                    fs::exists(userFile("x-display")) && firstLine(userFile("devices")) == "ready");
        },
        kStartTimeout);
    if (!up || !compositor_->running()) {
        throw std::runtime_error(name + " did not come up: " + compositor_->readStderr());
    }
    xDisplay_ = firstLine(userFile("x-display"));
}

xharness::Process HeadlessSession::start(std::vector<std::string> argv, const fs::path& workDir,
                                         const Environment& env) const {
    Environment all = env;
    all.insert_or_assign("WAYLAND_DISPLAY", waylandDisplay_);
    for (auto& [name, value] : compositorEnvironment()) {
        if (name != "WAYLAND_DISPLAY") all.insert({name, value});
    }
    return user_.start(std::move(argv), workDir, all, logDir_);
}

}  // namespace floater::wlharness
