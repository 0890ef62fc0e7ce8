// What the KWin and phoc sessions share besides the folders and the user: a private
// session bus (dbus-daemon, stopped by its pid), and the session program the compositor
// starts once it is up, which writes XWayland's display to a file and then holds wlprobe's
// virtual pointer and keyboard until the compositor goes.
// (dbus-run-session is not used: stopped, it leaves the compositor and the bus running.)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "wlharness/UserCompositor.h"

namespace floater::wlharness {

class HeadlessSession : public UserCompositor {
  public:
    [[nodiscard]] int width() const override { return 800; }
    [[nodiscard]] int height() const override { return 600; }

  protected:
    HeadlessSession(const std::filesystem::path& root, std::string waylandDisplay);
    ~HeadlessSession() override;

    // The script the compositor is to run as its session.
    [[nodiscard]] std::filesystem::path sessionScript() const;
    // Waits until `compositor` has its socket and the session program holds the devices.
    // Throws std::runtime_error naming `name` when it does not come up.
    void awaitReady(const std::string& name);

    std::optional<xharness::Process> compositor_;  // set by the subclass, stopped first

  private:
    std::optional<xharness::Process> bus_;
};

}  // namespace floater::wlharness
