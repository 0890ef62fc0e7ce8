// One test's KDE Plasma compositor: a headless kwin_wayland of its own (a virtual output of
// 800 x 600, XWayland), with no lock screen, global shortcuts or activities, run as an
// unprivileged user. Screenshots come from KWin's ScreenShot2 D-Bus interface, pointer and
// keys from its fake input, both let through without asking
// (KWIN_SCREENSHOT_NO_PERMISSION_CHECKS, KWIN_WAYLAND_NO_PERMISSION_CHECKS).
//
// Debian's kwin_wayland carries the file capability cap_sys_resource, which a container
// may not grant ("Operation not permitted"): a copy without it is run from the test's
// folder, under the same name (KWin looks itself up by it).
#pragma once

#include <filesystem>

#include "wlharness/HeadlessSession.h"

namespace floater::wlharness {

class KWinSession final : public HeadlessSession {
  public:
    // `root` is a fresh folder of the test's. Throws std::runtime_error when KWin does not
    // come up.
    explicit KWinSession(const std::filesystem::path& root);

    // KWin draws no wallpaper without Plasma's shell.
    [[nodiscard]] std::uint32_t background() const override { return 0x000000; }
    [[nodiscard]] xharness::Image screenshot(
        std::optional<xharness::Rect> area = {}) const override;
};

}  // namespace floater::wlharness
