#include "wlharness/PhocSession.h"

#include <fstream>
#include <stdexcept>

#include "wlharness/Ppm.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

namespace {

constexpr auto kScreenshotTimeout = 20s;

}  // namespace

PhocSession::PhocSession(const fs::path& root) : HeadlessSession(root, "wayland-0") {
    const fs::path config = root / "phoc.ini";
    std::ofstream out(config);
    out << "[core]\nxwayland=true\n[output:HEADLESS-1]\nmode=" << width() << "x" << height()
        << "\n";
    out.close();
    if (!out) throw std::runtime_error("cannot write " + config.string());
    const Environment env = compositorEnvironment({{"WLR_BACKENDS", "headless"},
                                                   {"WLR_RENDERER", "pixman"},
                                                   {"WLR_LIBINPUT_NO_DEVICES", "1"}});
    compositor_.emplace(user().start(
        {"phoc", "-C", config.string(), "-E", sessionScript().string()}, {}, env, logDir()));
    awaitReady("phoc");
    background_ = screenshot(xharness::Rect{0, 0, 1, 1}).at(0, 0);
}

xharness::Image PhocSession::screenshot(std::optional<xharness::Rect> area) const {
    return grimScreenshot(*this, userFile("shot.ppm"), area);
}

xharness::Image grimScreenshot(const Compositor& session, const fs::path& file,
                               std::optional<xharness::Rect> area) {
    std::vector<std::string> argv{"grim", "-t", "ppm"};
    if (area) {
        argv.insert(argv.end(),
                    {"-g", std::to_string(area->x) + "," + std::to_string(area->y) + " " +
                               std::to_string(area->width) + "x" + std::to_string(area->height)});
    }
    argv.push_back(file.string());
    xharness::Process grim = session.start(argv);
    if (grim.waitExit(kScreenshotTimeout) != 0) {
        throw std::runtime_error("grim failed: " + grim.readStderr());
    }
    return readPpm(file);
}

}  // namespace floater::wlharness
