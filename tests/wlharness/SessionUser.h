// Who the compositor and its clients run as. sway refuses to run as root, so a test run as
// root starts them as the unprivileged user "nobody"; anyone else runs them as themselves.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/NonCopyable.h"
#include "xharness/Process.h"

namespace floater::wlharness {

using Environment = std::map<std::string, std::optional<std::string>>;

class SessionUser {
  public:
    SessionUser();  // throws std::runtime_error when root and there is no "nobody"

    [[nodiscard]] bool switches() const { return switches_; }
    // `argv` run as the user: through setpriv when the test is root, which keeps the pid
    // (setpriv execs the program) and asks for SIGTERM should the test die.
    [[nodiscard]] std::vector<std::string> command(std::vector<std::string> argv) const;
    // Makes `path` the user's.
    void own(const std::filesystem::path& path) const;
    // A folder the user's compositor may use as XDG_RUNTIME_DIR: `path`, created, the user's
    // alone.
    void makeRuntimeDir(const std::filesystem::path& path) const;
    // Starts `argv` as the user with the environment changes `env`, its logs in `logDir`.
    [[nodiscard]] xharness::Process start(std::vector<std::string> argv,
                                          const std::filesystem::path& workDir,
                                          const Environment& env,
                                          const std::filesystem::path& logDir) const;

    // While it lives, the test acts as the user (its effective ids), e.g. to connect to
    // the user's XWayland, which takes connections from that user only.
    class Acting : platform::NonCopyable {
      public:
        explicit Acting(const SessionUser& user);
        ~Acting();

      private:
        bool switched_;
    };

  private:
    bool switches_;
    uid_t uid_;
    gid_t gid_;
};

}  // namespace floater::wlharness
