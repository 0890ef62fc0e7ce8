#include "wlharness/SwaySession.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "wlharness/Screenshots.h"
#include "xharness/PollUntil.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

namespace {

constexpr auto kStartTimeout = 30s;

std::string hexColour(std::uint32_t rgb) {
    // Room for "#", six digits and the terminator. The mask drops the bits above the colour, so
    // 0xFF2E8B57 gives "#2E8B57" and the text always fits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFU);
    return text;
}

// The socket sway made in the runtime folder, e.g. "wayland-1"; "" before it is there.
std::string waylandSocketIn(const fs::path& runtimeDir) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(runtimeDir, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("wayland-", 0) == 0 && entry.is_socket(ignored)) return name;
    }
    return {};
}

}  // namespace

// The Wayland socket's name is sway's choice, learnt once it is there.
SwaySession::SwaySession(const SwayOptions& options, const fs::path& root)
    : UserCompositor(root, ""), options_(options) {
    const fs::path config = root / "sway.config";
    writeConfig(config);
    sway_.emplace(user().start({"sway", "-c", config.string()}, {},
                               compositorEnvironment({{"WLR_BACKENDS", "headless"},
                                                      {"WLR_RENDERER", "pixman"},
                                                      {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                                      {"SWAYSOCK", std::nullopt}}),
                               logDir()));
    awaitReady(*sway_);
    holdDevices();
}

// Clients learn of a pointer or keyboard only when the seat has one: without devices from
// the start, the first press of a test's pointer or key would reach nobody.
void SwaySession::holdDevices() {
    devices_.emplace(start({wlprobeBinary(), "devices"}));
    // Text on standard output is the sign that the devices exist. The wait also ends when the
    // helper exits, hence the second look at running(): a helper that has quit holds nothing.
    if (!xharness::pollUntil(
            [&] { return !devices_->running() || !devices_->readStdout().empty(); },
            kStartTimeout) ||
        !devices_->running()) {
        throw std::runtime_error("no virtual pointer and keyboard: " + devices_->readStderr());
    }
}

// A solid background, no borders or bar, the cursor hidden at once; sway tells its XWayland display
// through a file, as it only sets DISPLAY for what it starts.
void SwaySession::writeConfig(const fs::path& config) const {
    const fs::path xFile = userFile("x-display");
    std::ofstream out(config);
    out << "output * bg " << hexColour(options_.background) << " solid_color\n"
        << "output * mode " << options_.width << "x" << options_.height << "\n"
        << "output * scale " << options_.scale << "\n"
        << "default_border none\n"
        << "default_floating_border none\n"
        << "seat * hide_cursor 1\n";  // sway draws the cursor into the output grim reads
    if (options_.xwayland) {
        out << "xwayland enable\n"
            << "exec printenv DISPLAY > " << xFile.string() << ".part && mv " << xFile.string()
            << ".part " << xFile.string() << "\n";
    } else {
        out << "xwayland disable\n";
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + config.string());
}

void SwaySession::awaitReady(xharness::Process& sway) {
    const fs::path xFile = userFile("x-display");
    std::string missing;
    const bool up = xharness::pollUntil(
        [&] {
            if (!sway.running()) return true;
            if (options_.xwayland &&
                sway.readStderr().find("Failed to start Xwayland") != std::string::npos) {
                missing = "XWayland did not start";  // e.g. no free X display number
                return true;
            }
            if (waylandDisplay().empty()) setWaylandDisplay(waylandSocketIn(runtimeDir()));
            if (waylandDisplay().empty()) {
                missing = "no Wayland socket";
            } else if (options_.xwayland && !fs::exists(xFile)) {
                missing = "no XWayland display from the config's exec";
            } else {
                xharness::Process ready = start({wlprobeBinary(), "ready"});
                if (ready.waitExit(10s) == 0) {
                    missing.clear();
                    return true;
                }
                missing = "wlprobe ready: " + ready.readStderr();
            }
            return false;
        },
        kStartTimeout);
    if (!up || !sway.running() || !missing.empty()) {
        throw std::runtime_error("sway did not come up (" + missing + "): " + sway.readStderr());
    }
    if (options_.xwayland) setXDisplay(firstLine(xFile));
}

fs::path SwaySession::userDir(const std::string& name) const {
    fs::path dir = root() / name;
    fs::create_directories(dir);
    user().own(dir);
    return dir;
}

std::string SwaySession::swaymsg(const std::vector<std::string>& args) const {
    std::string socket;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(runtimeDir(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sway-ipc.", 0) == 0) socket = entry.path().string();
    }
    std::vector<std::string> argv{"swaymsg", "-s", socket};
    argv.insert(argv.end(), args.begin(), args.end());
    xharness::Process msg = start(argv);
    if (msg.waitExit(20s) != 0) throw std::runtime_error("swaymsg failed: " + msg.readStderr());
    return msg.readStdout();
}

xharness::Image SwaySession::screenshot(std::optional<xharness::Rect> area) const {
    return grimScreenshot(*this, userDir("shots") / "shot.ppm", area);
}

}  // namespace floater::wlharness
