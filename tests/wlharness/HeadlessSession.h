// What the KWin and phoc sessions share: a fresh folder of the test's with the user's
// runtime folder and the logs, a private session bus (dbus-daemon, stopped by its pid), and
// the session program the compositor starts once it is up, which writes XWayland's display
// to a file and then holds wlprobe's virtual pointer and keyboard until the compositor goes.
// (dbus-run-session is not used: stopped, it leaves the compositor and the bus running.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "wlharness/Compositor.h"

namespace floater::wlharness {

class HeadlessSession : public Compositor {
  public:
    [[nodiscard]] const SessionUser& user() const override { return user_; }
    [[nodiscard]] const std::filesystem::path& logDir() const override { return logDir_; }
    [[nodiscard]] const std::string& xDisplay() const override { return xDisplay_; }
    [[nodiscard]] int width() const override { return 800; }
    [[nodiscard]] int height() const override { return 600; }

    [[nodiscard]] xharness::Process start(std::vector<std::string> argv,
                                          const std::filesystem::path& workDir = {},
                                          const Environment& env = {}) const override;

  protected:
    HeadlessSession(const std::filesystem::path& root, std::string waylandDisplay);
    ~HeadlessSession() override;

    // The environment of the compositor: the user's runtime folder and the session bus,
    // with `extra` added.
    [[nodiscard]] Environment compositorEnvironment(const Environment& extra = {}) const;
    // The script the compositor is to run as its session.
    [[nodiscard]] std::filesystem::path sessionScript() const;
    // Waits until `compositor` has its socket and the session program holds the devices.
    // Throws std::runtime_error naming `name` when it does not come up.
    void awaitReady(const std::string& name);
    [[nodiscard]] std::filesystem::path userFile(const std::string& name) const;

    std::optional<xharness::Process> compositor_;  // set by the subclass, stopped first

  private:
    SessionUser user_;
    std::filesystem::path root_;
    std::filesystem::path logDir_;
    std::filesystem::path runtimeDir_;
    std::string waylandDisplay_;
    std::string xDisplay_;
    std::optional<xharness::Process> bus_;
};

}  // namespace floater::wlharness
