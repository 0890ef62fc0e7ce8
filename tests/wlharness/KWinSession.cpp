/*
 * Starts a private copy of KWin on the bus and session script that the base class has prepared,
 * and takes screenshots of it with a separate tool. The base constructor must have finished first,
 * since the command line names its script.
 */
#include "wlharness/KWinSession.h"

#include "wlharness/Screenshots.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

KWinSession::KWinSession(const fs::path& root) : HeadlessSession(root, "wayland-kwin") {
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    // copy_file throws when the target exists, so `root` cannot be used for a second session.
    fs::copy_file("/usr/bin/kwin_wayland", bin / "kwin_wayland");  // without the capability
    const Environment env = compositorEnvironment({{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"},
                                                   {"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"}});
    // KWin starts the script given to --exit-with-session and quits when it ends.
    compositor_.emplace(
        user().start({(bin / "kwin_wayland").string(), "--virtual", "--width",
                      std::to_string(width()), "--height", std::to_string(height()), "--xwayland",
                      "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities", "--socket",
                      waylandDisplay(), "--exit-with-session", sessionScript().string()},
                     {}, env, logDir()));
    // Comes after emplace, because it polls the process held in compositor_.
    awaitReady("kwin_wayland");
}

xharness::Image KWinSession::screenshot(std::optional<xharness::Rect> area) const {
    const fs::path file = userFile("shot.ppm");
    std::vector<std::string> argv{KWIN_SCREENSHOT_TOOL, file.string()};
    // Without an area the tool gets only the file name; otherwise x, y, width and height follow in
    // that order.
    if (area) {
        for (const int v : {area->x, area->y, area->width, area->height}) {
            argv.push_back(std::to_string(v));
        }
    }
    return toolScreenshot(*this, argv, file);
}

}  // namespace floater::wlharness
