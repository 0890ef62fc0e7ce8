// What every headless compositor the tests run as the session user shares: a fresh folder
// of the test's that the user may reach, the logs in root/logs, the user's runtime folder
// root/run (also its HOME), and programs started on the compositor as that user with its
// Wayland display and none of the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "wlharness/Compositor.h"
#include "wlharness/SessionUser.h"

namespace floater::wlharness {

class UserCompositor : public Compositor {
  public:
    [[nodiscard]] const SessionUser& user() const override { return user_; }
    [[nodiscard]] const std::filesystem::path& logDir() const override { return logDir_; }
    [[nodiscard]] const std::string& waylandDisplay() const { return waylandDisplay_; }
    [[nodiscard]] const std::string& xDisplay() const override { return xDisplay_; }

    // Runs `argv` as the compositor's unprivileged user, with `workDir` as its current folder;
    // `env` changes its environment further (DISPLAY is unset unless given).
    [[nodiscard]] xharness::Process start(std::vector<std::string> argv,
                                          const std::filesystem::path& workDir = {},
                                          const Environment& env = {}) const override;

  protected:
    // `root` is a fresh folder of the test's; `waylandDisplay` the socket the compositor
    // makes in the runtime folder, "" while it is not known yet.
    UserCompositor(const std::filesystem::path& root, std::string waylandDisplay);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] const std::filesystem::path& runtimeDir() const { return runtimeDir_; }
    // `name` in the user's runtime folder.
    [[nodiscard]] std::filesystem::path userFile(const std::string& name) const;

    // Adds `name` = `value` to the environment of the compositor and of what runs on it.
    void shareVariable(const std::string& name, const std::string& value);
    // The environment of the compositor itself: the user's runtime folder and the shared
    // variables, no Wayland or X display, with `extra` added.
    [[nodiscard]] Environment compositorEnvironment(const Environment& extra = {}) const;
    void setWaylandDisplay(std::string display) { waylandDisplay_ = std::move(display); }
    void setXDisplay(std::string display) { xDisplay_ = std::move(display); }

  private:
    SessionUser user_;
    std::filesystem::path root_;
    std::filesystem::path logDir_;
    std::filesystem::path runtimeDir_;
    Environment shared_;
    std::string waylandDisplay_;
    std::string xDisplay_;
};

// The first line of the file at `path` ("" when it cannot be read).
std::string firstLine(const std::filesystem::path& path);

}  // namespace floater::wlharness
