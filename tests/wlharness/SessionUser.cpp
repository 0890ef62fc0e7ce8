/*
 * Decides once, at construction, whether the test runs as root, and picks the ids the rest works
 * with. Programs are launched through a setpriv prefix that changes their ids for good, while
 * Acting changes only the test's own effective ids and puts them back at the end of its scope.
 */
#include "wlharness/SessionUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace floater::wlharness {

SessionUser::SessionUser() : switches_(geteuid() == 0), uid_(geteuid()), gid_(getegid()) {
    if (!switches_) return;
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) throw std::runtime_error("no user \"nobody\" to run sway as");
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
}

std::vector<std::string> SessionUser::command(std::vector<std::string> argv) const {
    if (!switches_) return argv;
    std::vector<std::string> wrapped{"setpriv",
                                     "--reuid=" + std::to_string(uid_),
                                     "--regid=" + std::to_string(gid_),
                                     "--clear-groups",
                                     "--pdeathsig=TERM",
                                     "--"};
    // After "--" setpriv reads no more options, so the program's own arguments reach it untouched.
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

void SessionUser::own(const std::filesystem::path& path) const {
    // Changes this one path, not what a folder holds.
    if (chown(path.c_str(), uid_, gid_) != 0) {
        throw std::system_error(errno, std::generic_category(), "chown " + path.string());
    }
}

void SessionUser::makeRuntimeDir(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    own(path);
}

xharness::Process SessionUser::start(std::vector<std::string> argv,
                                     const std::filesystem::path& workDir, const Environment& env,
                                     const std::filesystem::path& logDir) const {
    // Taken before argv is moved and wrapped, so the process is named after the program and not
    // "setpriv"; argv must not be empty.
    const std::string name = std::filesystem::path(argv.front()).filename().string();
    return xharness::Process(xharness::ProcessOptions{.argv = command(std::move(argv)),
                                                      .workDir = workDir,
                                                      .env = env,
                                                      .logDir = logDir,
                                                      .name = name});
}

SessionUser::Acting::Acting(const SessionUser& user) : switched_(user.switches_) {
    if (!switched_) return;
    // The group goes first: once the effective user is no longer root, changing the group would be
    // refused.
    if (setegid(user.gid_) != 0 || seteuid(user.uid_) != 0) {
        throw std::system_error(errno, std::generic_category(), "seteuid");
    }
}

SessionUser::Acting::~Acting() {
    if (!switched_) return;
    // The reverse order: root must be back before the group can be set.
    [[maybe_unused]] const int uid = seteuid(0);
    [[maybe_unused]] const int gid = setegid(0);
}

}  // namespace floater::wlharness
