// One test's Wayland desktop: a headless sway of its own (pixman rendering, no input
// devices, XWayland where asked for: started when the first X client connects), with a solid
// background and no bar, run as an unprivileged user with a private XDG_RUNTIME_DIR. Programs
// started here run as that user on it; sway is stopped by its pid when this object goes, also
// when the test fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wlharness/UserCompositor.h"
#include "xharness/Geometry.h"
#include "xharness/Image.h"
#include "xharness/Process.h"

namespace floater::wlharness {

using namespace std::chrono_literals;

struct SwayOptions {
    int width = 800;  // the output's mode, in its pixels
    int height = 600;
    int scale = 1;  // the output's pixels per logical unit
    std::uint32_t background = 0x336699;
    // XWayland takes an X display number of the first 33, which busy machines run out of:
    // only sessions that run X programs ask for it.
    bool xwayland = false;
};

class SwaySession final : public UserCompositor {
  public:
    // `root` is a fresh folder of the test's; sway keeps its files there and its logs
    // in root/logs. Throws std::runtime_error when sway does not come up.
    SwaySession(const SwayOptions& options, const std::filesystem::path& root);

    [[nodiscard]] const SwayOptions& options() const { return options_; }
    [[nodiscard]] int width() const override { return options_.width; }
    [[nodiscard]] int height() const override { return options_.height; }
    [[nodiscard]] std::uint32_t background() const override { return options_.background; }
    // A folder the compositor's unprivileged user may write in.
    [[nodiscard]] std::filesystem::path userDir(const std::string& name) const;

    // Runs swaymsg with `args` on this sway to its end; its standard output.
    std::string swaymsg(const std::vector<std::string>& args) const;

    // What the output shows, whole or only `area`, taken by grim.
    [[nodiscard]] xharness::Image screenshot(
        std::optional<xharness::Rect> area = {}) const override;

  private:
    void writeConfig(const std::filesystem::path& config) const;
    void awaitReady(xharness::Process& sway);
    void holdDevices();

    SwayOptions options_;
    std::optional<xharness::Process> sway_;
    std::optional<xharness::Process> devices_;  // the seat's mouse and keyboard
};

}  // namespace floater::wlharness
