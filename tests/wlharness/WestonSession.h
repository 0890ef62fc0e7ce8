// A headless weston of the test's own with its XWayland: a compositor that offers no layer
// surfaces (as GNOME's), run as an unprivileged user with a private XDG_RUNTIME_DIR, stopped by
// its pid when the test ends. It takes no screenshots from tests (no wlr-screencopy).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wlharness/SessionUser.h"
#include "xharness/Process.h"

namespace floater::wlharness {

class WestonSession {
  public:
    // `root` is a fresh folder of the test's; logs go to root/logs. Throws
    // std::runtime_error when weston or its XWayland does not come up.
    explicit WestonSession(const std::filesystem::path& root);

    [[nodiscard]] const SessionUser& user() const { return user_; }
    [[nodiscard]] const std::string& waylandDisplay() const { return waylandDisplay_; }
    [[nodiscard]] const std::string& xDisplay() const { return xDisplay_; }

    // Runs `argv` as the compositor's unprivileged user (WAYLAND_DISPLAY and DISPLAY set).
    [[nodiscard]] xharness::Process start(std::vector<std::string> argv,
                                          const std::filesystem::path& workDir,
                                          const Environment& env = {}) const;

  private:
    SessionUser user_;
    std::filesystem::path logDir_;
    std::filesystem::path runtimeDir_;
    std::string waylandDisplay_ = "wayland-weston";
    std::string xDisplay_;
    std::optional<xharness::Process> weston_;
};

}  // namespace floater::wlharness
