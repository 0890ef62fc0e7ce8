/*
 * Prepares the folders a compositor and its clients need and builds two environments from one
 * shared map: the compositor's own, with no display set, and the clients', which names its Wayland
 * socket. Both are built anew at each call, so a variable shared later reaches only programs
 * started afterwards.
 */
#include "wlharness/UserCompositor.h"

#include <fstream>

namespace floater::wlharness {

namespace fs = std::filesystem;

// The user must reach the program's folders under the test's own.
UserCompositor::UserCompositor(const fs::path& root, std::string waylandDisplay)
    : root_(root),
      logDir_(root / "logs"),
      runtimeDir_(root / "run"),
      shared_{{"XDG_RUNTIME_DIR", runtimeDir_.string()}, {"HOME", runtimeDir_.string()}},
      waylandDisplay_(std::move(waylandDisplay)) {
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(logDir_);
    user_.makeRuntimeDir(runtimeDir_);
}

fs::path UserCompositor::userFile(const std::string& name) const { return runtimeDir_ / name; }

void UserCompositor::shareVariable(const std::string& name, const std::string& value) {
    shared_[name] = value;
}

Environment UserCompositor::compositorEnvironment(const Environment& extra) const {
    Environment env = shared_;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    env["DISPLAY"] = std::nullopt;
    // insert keeps a name that is already there, so `extra` adds variables but does not replace a
    // shared one.
    env.insert(extra.begin(), extra.end());
    return env;
}

xharness::Process UserCompositor::start(std::vector<std::string> argv, const fs::path& workDir,
                                        const Environment& env) const {
    Environment all = shared_;
    all["WAYLAND_DISPLAY"] = waylandDisplay_;
    // The test's own DISPLAY must not reach the program. The caller's `env` is applied last, so it
    // can still give one.
    all["DISPLAY"] = std::nullopt;
    for (const auto& [name, value] : env) all[name] = value;
    return user_.start(std::move(argv), workDir, all, logDir_);
}

std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace floater::wlharness
