/*
 * Starts phoc on a config written into the test's folder, waits for it and samples its background
 * colour once; screenshots go through grim into one file in the user's runtime folder, each
 * overwriting the last.
 */
#include "wlharness/PhocSession.h"

#include <fstream>
#include <stdexcept>

#include "wlharness/Screenshots.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

PhocSession::PhocSession(const fs::path& root) : HeadlessSession(root, "wayland-0") {
    const fs::path config = root / "phoc.ini";
    std::ofstream out(config);
    out << "[core]\nxwayland=true\n[output:HEADLESS-1]\nmode=" << width() << "x" << height()
        << "\n";
    // Closing flushes the stream, so the check below also sees a write that fails late, as on a
    // full disk.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + config.string());
    const Environment env = compositorEnvironment({{"WLR_BACKENDS", "headless"},
                                                   {"WLR_RENDERER", "pixman"},
                                                   {"WLR_LIBINPUT_NO_DEVICES", "1"}});
    compositor_.emplace(user().start(
        {"phoc", "-C", config.string(), "-E", sessionScript().string()}, {}, env, logDir()));
    awaitReady("phoc");
    // Comes after awaitReady, as grim needs a running compositor; one corner pixel is enough while
    // no client has drawn.
    background_ = screenshot(xharness::Rect{0, 0, 1, 1}).at(0, 0);
}

xharness::Image PhocSession::screenshot(std::optional<xharness::Rect> area) const {
    return grimScreenshot(*this, userFile("shot.ppm"), area);
}

}  // namespace floater::wlharness
