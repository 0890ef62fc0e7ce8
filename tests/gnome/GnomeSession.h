// A headless GNOME compositor of the test's own: mutter alone, or GNOME Shell on it, with one
// virtual monitor and their XWayland, run as an unprivileged user with a private
// XDG_RUNTIME_DIR inside dbus-run-session. GNOME Shell also gets a system bus of its own, as
// it stops at start-up without one, and is taken out of the overview it starts in, as a user
// does after logging in (the overview keeps the keyboard from new windows). Neither offers layer
// surfaces, so X programs are what the test looks at: through an XClient on the XWayland display
// with mutter's cookie, and what the compositor shows through mutter's screen cast (with a PipeWire
// of its own). Every process started here is stopped by its pid when the desktop goes, also
// when a test fails.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wlharness/SessionUser.h"
#include "xharness/Image.h"
#include "xharness/Process.h"
#include "xharness/XClient.h"

namespace floater::wlharness {

enum class GnomeShell { Mutter, GnomeShell };

struct GnomeOptions {
    GnomeShell shell = GnomeShell::Mutter;
    int width = 1024;
    int height = 768;
};

class GnomeSession {
  public:
    // `root` is a fresh folder of the test's; logs go to root/logs. Throws
    // std::runtime_error when the compositor or its XWayland does not come up.
    GnomeSession(const GnomeOptions& options, const std::filesystem::path& root);
    GnomeSession(const GnomeSession&) = delete;
    GnomeSession& operator=(const GnomeSession&) = delete;
    ~GnomeSession();

    [[nodiscard]] const GnomeOptions& options() const { return options_; }
    [[nodiscard]] const SessionUser& user() const { return user_; }
    [[nodiscard]] const std::filesystem::path& logDir() const { return logDir_; }
    [[nodiscard]] const std::string& waylandDisplay() const { return waylandDisplay_; }
    [[nodiscard]] const std::string& xDisplay() const { return xDisplay_; }
    // mutter's cookie file for its XWayland.
    [[nodiscard]] const std::filesystem::path& xAuthority() const { return xAuthority_; }

    // A connection of the test's to the XWayland display, with mutter's cookie.
    [[nodiscard]] xharness::XClient connectX() const;

    // Runs `argv` as the compositor's user with WAYLAND_DISPLAY, DISPLAY and XAUTHORITY of
    // the desktop; `env` changes its environment further.
    [[nodiscard]] xharness::Process start(std::vector<std::string> argv,
                                          const std::filesystem::path& workDir,
                                          const Environment& env = {}) const;

    // What the monitor shows, taken through mutter's screen cast (see mutter-screenshot.py).
    // Throws std::runtime_error when it cannot be taken.
    [[nodiscard]] xharness::Image screenshot() const;

  private:
    void startMediaServer();
    void startSystemBus(const std::filesystem::path& root);
    void awaitReady();
    void stopCompositor();
    void leaveOverview();
    // Runs gdbus with `args` on the compositor's session bus to its end; its standard output.
    std::string gdbus(const std::vector<std::string>& args) const;

    GnomeOptions options_;
    SessionUser user_;
    std::filesystem::path logDir_;
    std::filesystem::path runtimeDir_;
    std::string waylandDisplay_ = "wayland-gnome";
    std::string xDisplay_;
    std::filesystem::path xAuthority_;
    std::optional<std::string> systemBusAddress_;
    std::optional<xharness::Process> systemBus_;
    std::optional<xharness::Process> session_;      // dbus-run-session
    std::optional<xharness::Process> pipewire_;     // carries the screen cast's frames
    std::optional<xharness::Process> wireplumber_;  // links them to the one who asked
    pid_t compositor_ = -1;                         // its child, mutter or gnome-shell
    std::string sessionBusAddress_;                 // dbus-run-session's bus, as mutter has it
};

}  // namespace floater::wlharness
