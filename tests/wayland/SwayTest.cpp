/*
 * Brings up a headless sway for each test, starts programs on it and judges them by screenshots of
 * its output. SetUp must have filled sway_ before the start and picture helpers run, since they
 * use the session without checking it. Tests work in logical units, and the scale enters only
 * where a picture is compared with screen pixels. Waiting is done by polling, with the last
 * mismatch text kept so that a timeout can tell what was wrong.
 */
#include "SwayTest.h"

#include <sstream>

#include "xharness/FailureArtifacts.h"
#include "xharness/Png.h"
#include "xharness/PollUntil.h"
#include "xharness/XClient.h"

namespace floater::wltest {

namespace fs = std::filesystem;

std::string floaterBinary() { return FLOATER_BINARY; }

std::ostream& operator<<(std::ostream& out, Route route) {
    return out << (route == Route::Native ? "Native" : "XWayland");
}

void SwayTest::SetUp() {
    fs::create_directories(runDir());
    const int scale = outputScale();
    // The mode grows with the scale: at 2 it is 1600 x 1200 pixels, which leaves 800 x 600 logical
    // units.
    sway_.emplace(wh::SwayOptions{.width = 800 * scale,
                                  .height = 600 * scale,
                                  .scale = scale,
                                  .background = kBackground,
                                  .xwayland = needsXWayland()},
                  temp_.path());
}

void SwayTest::TearDown() {
    // sway_ is still empty if SetUp threw before the session was up; there is then nothing to
    // keep.
    if (HasFailure() && sway_) keepFailureArtifacts(*sway_);
}

void keepFailureArtifacts(const wh::Compositor& session) {
    const fs::path dir = xh::artifactDirForCurrentTest();
    // A compositor that can no longer give a screenshot must not cost the logs, which are copied
    // either way.
    try {
        xh::writePng(dir / "screen.png", session.screenshot());
    } catch (const std::exception& e) {
        std::cerr << "no screenshot: " << e.what() << "\n";
    }
    xh::copyLogs(session.logDir(), dir);
}

xh::Process SwayTest::startFloater(Route route) {
    if (route == Route::Native) {
        return sway_->start({floaterBinary()}, runDir(), {{"FLOATER_BACKEND", "wayland"}});
    }
    return sway_->start({floaterBinary()}, runDir(),
                        {{"FLOATER_BACKEND", "x11"}, {"DISPLAY", sway_->xDisplay()}});
}

xh::Process SwayTest::startOrdinaryWindow() {
    // Six hex digits and the terminating zero fit: 0x00A040 becomes "00A040".
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", kOrdinaryColour);
    xh::Process window = sway_->start({wh::wlprobeBinary(), "window", colour});
    const bool shown = xh::pollUntil([&] { return !window.readStdout().empty(); });
    if (!shown) throw std::runtime_error("no ordinary window: " + window.readStderr());
    // Shown once the compositor paints it.
    xh::pollUntil([&] {
        return sway_->screenshot(xh::Rect{0, 0, 1, 1}).at(0, 0) == kOrdinaryColour;
    });
    return window;
}

bool SwayTest::xWindowHasAlpha(xh::Process& floater) {
    const auto x = [this] {
        // Acting as the session's user lasts only while the connection is opened; the client
        // outlives it.
        const wh::SessionUser::Acting acting(sway_->user());
        return std::make_unique<xh::XClient>(sway_->xDisplay());
    }();
    std::optional<Window> window;
    // An exit of the program ends the wait too, so its stderr is reported without sitting out the
    // timeout.
    xh::pollUntil([&] {
        for (const Window w : x->findWindowsByPid(floater.pid())) {
            if (x->isViewable(w)) window = w;  // not the application's unmapped leader
        }
        return window.has_value() || !floater.running();
    });
    if (!window) throw std::runtime_error("no X window: " + floater.readStderr());
    const auto attributes = x->attributes(*window);
    return attributes && attributes->depth == 32;
}

xh::Point SwayTest::centre() const {
    const auto& o = sway_->options();
    // At scale 2: (1600 / 2 - 200) / 2 = 300 and (1200 / 2 - 200) / 2 = 200.
    return {(o.width / o.scale - kWindowSize) / 2, (o.height / o.scale - kWindowSize) / 2};
}

std::string SwayTest::awaitPicture(const xtest::Picture& picture, xh::Point at,
                                   std::uint32_t beneath) {
    std::string mismatch;
    xh::pollUntil([&] {
        mismatch =
            pictureMismatch(sway_->screenshot(), picture, at, beneath, sway_->options().scale);
        return mismatch.empty();
    });
    return mismatch;
}

// The OK button on screen: the box of its accent-coloured border.
std::optional<xh::Rect> okButton(const xh::Image& shot) { return xh::boundsOf(shot, kBoxAccent); }

xtest::Picture testFigure() {
    xtest::Picture picture(kWindowSize, kWindowSize);
    picture.fill(40, 30, 120, 140, 0x1F4E79);
    // Must follow the larger fill, which would otherwise paint over the hole.
    picture.fill(80, 70, 40, 60, xtest::kWhite);
    picture.fill(60, 150, 10, 10, 0xFEFFFF);
    for (int step = 0; step < 30; ++step) picture.set(160 + step, 100 + step, 0xC03020);
    picture.set(0, 0, 0x000000);
    picture.set(kWindowSize - 1, kWindowSize - 1, 0x800080);
    return picture;
}

std::string expectedInputMap(const xtest::Picture& picture, int top, int rows) {
    std::string map;
    for (int y = top; y < top + rows; ++y) {
        for (int x = 0; x < kWindowSize; ++x) map += picture.at(x, y) == xtest::kWhite ? '.' : '#';
        map += '\n';
    }
    return map;
}

std::string pictureMismatch(const xh::Image& shot, const xtest::Picture& picture, xh::Point at,
                            std::uint32_t beneath, int scale) {
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int px = x - at.x * scale;
            const int py = y - at.y * scale;
            // The range is checked before dividing by the scale: -1 / 2 is 0 in C++, so a pixel
            // just left of the picture would pass for column 0. Inside, at scale 2, px 6 and 7
            // both read column 3. A picture larger than the window is cut at its edge.
            const bool inPicture = px >= 0 && py >= 0 &&
                                   px < std::min(picture.width, kWindowSize) * scale &&
                                   py < std::min(picture.height, kWindowSize) * scale;
            // Outside the picture counts as white, so both cases expect `beneath`.
            const std::uint32_t drawn =
                inPicture ? picture.at(px / scale, py / scale) : xtest::kWhite;
            const std::uint32_t expected = drawn == xtest::kWhite ? beneath : drawn;
            if (shot.at(x, y) == expected) continue;
            // Every wrong pixel is counted, but only the first five are spelt out.
            if (wrong++ < 5) {
                first << " (" << x << "," << y << ") is " << std::hex << shot.at(x, y) << " not "
                      << expected << std::dec << ";";
            }
        }
    }
    if (wrong == 0) return {};
    return std::to_string(wrong) + " pixels differ:" + first.str();
}

}  // namespace floater::wltest
