// The native figure on each layer-shell desktop the tests can run headless: sway, KWin
// (KDE Plasma) and phoc (Phosh). One session per compositor goes through what must hold on
// all of them alike: the program takes the native backend by itself, centred above an
// ordinary and a fullscreen window, see-through and click-through on white, its error box
// whole above the figure and closed by Enter, drags that move it by exactly the pointer's
// movement (the compositors report pointer positions during a drag differently), also when
// the pointer moves faster than the moves are applied, and SIGTERM ending it with 0.
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>

#include "SwayTest.h"
#include "wlharness/KWinSession.h"
#include "wlharness/PhocSession.h"
#include "xharness/PollUntil.h"
#include "xharness/XClient.h"

namespace floater::wltest {
namespace {

namespace fs = std::filesystem;

struct Desktop {
    const char* name;
    std::function<std::unique_ptr<wh::Compositor>(const fs::path&)> start;
    // Under KWin the probe's map of where the pointer goes comes out one pixel off, the
    // first row lost (its fake input's focus follows a move late): not checked there.
    bool mapsThePointer = true;
};

std::ostream& operator<<(std::ostream& out, const Desktop& desktop) { return out << desktop.name; }

constexpr std::uint32_t kFullscreenColour = 0x8040C0;
constexpr xh::Point kDragStep{100, 50};
constexpr int kStepsPerDrag = 10;
constexpr std::uint32_t kFigureColours[] = {0x1F4E79, 0xC03020};
constexpr std::uint32_t kFigureCornerColour = 0x800080;  // its bottom-right pixel

class DesktopTest : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        fs::create_directories(gif());
        session_ = GetParam().start(temp_.path());
    }
    void TearDown() override {
        if (HasFailure() && session_) keepFailureArtifacts(*session_);
    }

    [[nodiscard]] wh::Compositor& session() { return *session_; }
    [[nodiscard]] fs::path runDir() const { return temp_.path() / "work"; }
    [[nodiscard]] fs::path gif() const { return runDir() / "gif"; }
    [[nodiscard]] xh::Point centre() const {
        return {(session_->width() - kWindowSize) / 2, (session_->height() - kWindowSize) / 2};
    }

    xh::Process startWindow(std::uint32_t colour, const char* state) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", colour);
        xh::Process window = session_->start({wh::wlprobeBinary(), "window", hex, state});
        const bool shown = xh::pollUntil([&] {
            return session_->screenshot(xh::Rect{0, 0, 1, 1}).at(0, 0) == colour ||
                   !window.running();
        });
        if (!shown || !window.running()) {
            throw std::runtime_error(std::string("no ") + state +
                                     " window: " + window.readStderr());
        }
        return window;
    }

    // The figure at `at` over `beneath`, compared with what is seen a margin around it (phoc
    // draws the cursor into the output: it is parked in the far corner first).
    std::string awaitPicture(xh::Point at, std::uint32_t beneath) {
        session_->probe({"move", std::to_string(session_->width() - 1),
                         std::to_string(session_->height() - 1)});
        constexpr int kMargin = 20;
        const int left = std::max(0, at.x - kMargin);
        const int top = std::max(0, at.y - kMargin);
        const xh::Rect area{left, top,
                            std::min(session_->width() - 1, at.x + kWindowSize + kMargin) - left,
                            std::min(session_->height() - 1, at.y + kWindowSize + kMargin) - top};
        std::string mismatch;
        xh::pollUntil([&] {
            mismatch = pictureMismatch(session_->screenshot(area), testFigure(),
                                       {at.x - left, at.y - top}, beneath);
            return mismatch.empty();
        });
        return mismatch;
    }

    bool hasXWindow(const xh::Process& floater) {
        const wh::SessionUser::Acting acting(session_->user());
        const xh::XClient x(session_->xDisplay());
        for (const Window w : x.findWindowsByPid(floater.pid())) {
            if (x.isViewable(w)) return true;
        }
        return false;
    }

    // A left drag of the figure at `figureAt`, pressed at `grip` on it, whose steps after the
    // first wait until the program has followed that one. A pointer that starts from rest at
    // the press is still near where it was pressed when the program takes the press; the
    // probe's steps are not: on a loaded machine, before the program had even read the
    // press, they were past a see-through pixel of the figure it had not yet made take the
    // whole pointer, and phoc, which lets a held pointer leave a surface, ended the drag
    // there. Once the program follows, later steps may outrun its moves, as a real pointer
    // does.
    void dragFigure(xh::Point figureAt, xh::Point grip, xh::Point by) {
        const fs::path followed = runDir() / "first-step-followed";
        fs::remove(followed);
        xh::Process probe = session_->start(
            {wh::wlprobeBinary(), "drag", std::to_string(figureAt.x + grip.x),
             std::to_string(figureAt.y + grip.y), std::to_string(by.x), std::to_string(by.y),
             std::to_string(kStepsPerDrag), "left", "after-first", followed.string()});
        xh::pollUntil([&] {
            return probe.readStdout().find("first step") != std::string::npos || !probe.running();
        });
        const xh::Rect corner{figureAt.x + by.x / kStepsPerDrag + kWindowSize - 1,
                              figureAt.y + by.y / kStepsPerDrag + kWindowSize - 1, 1, 1};
        EXPECT_TRUE(xh::pollUntil([&] {
            return session_->screenshot(corner).at(0, 0) == kFigureCornerColour;
        })) << "the figure did not follow the first step of a drag";
        std::ofstream(followed).close();
        const auto code = probe.waitExit(60s);
        fs::remove(followed);
        if (code != 0) throw std::runtime_error("wlprobe drag failed: " + probe.readStderr());
    }

    void drag(xh::Point from, xh::Point by, const char* button, bool burst = false) {
        std::vector<std::string> args{"drag",
                                      std::to_string(from.x),
                                      std::to_string(from.y),
                                      std::to_string(by.x),
                                      std::to_string(by.y),
                                      std::to_string(kStepsPerDrag),
                                      button};
        if (burst) args.emplace_back("burst");
        session_->probe(args);
    }

  private:
    xh::TempDir temp_{"floater-wldesktop"};
    std::unique_ptr<wh::Compositor> session_;
};

// The whole box is seen above the figure: its face, centred on the output, holds the OK
// button and no pixel of the figure, though it lies across it.
std::string boxFault(const xh::Image& shot, xh::Point figureAt) {
    const auto face = xh::boundsOf(shot, kBoxFace);
    const auto ok = okButton(shot);
    if (!face || !ok) return "no box";
    const int middle = face->x + face->width / 2;
    if (std::abs(2 * middle - shot.width) > 2) return "the box is not centred";
    if (ok->x < face->x || ok->y < face->y || ok->x + ok->width > face->x + face->width ||
        ok->y + ok->height > face->y + face->height) {
        return "the OK button is not within the box";
    }
    if (face->y > figureAt.y + kWindowSize || face->y + face->height < figureAt.y) {
        return "the box does not lie across the figure";
    }
    for (int y = face->y; y < face->y + face->height; ++y) {
        for (int x = face->x; x < face->x + face->width; ++x) {
            for (const std::uint32_t colour : kFigureColours) {
                if (shot.at(x, y) == colour) {
                    return "the figure is seen at (" + std::to_string(x) + "," + std::to_string(y) +
                           ") within the box";
                }
            }
        }
    }
    return "";
}

TEST_P(DesktopTest, TheNativeFigureBehavesAlike) {
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process ordinary = startWindow(kOrdinaryColour, "maximized");
    xh::Process floater =
        session().start({floaterBinary()}, runDir(),
                        {{"FLOATER_BACKEND", std::nullopt}, {"DISPLAY", session().xDisplay()}});
    const xh::Point at = centre();
    ASSERT_EQ(awaitPicture(at, kOrdinaryColour), "") << floater.readStderr();
    EXPECT_FALSE(hasXWindow(floater)) << "took XWayland, not the native backend";

    constexpr int kBandTop = 95;
    constexpr int kBandRows = 10;
    if (GetParam().mapsThePointer) {
        EXPECT_EQ(
            session().probe({"inputmap", std::to_string(at.x), std::to_string(at.y + kBandTop),
                             std::to_string(kWindowSize), std::to_string(kBandRows)}),
            expectedInputMap(testFigure(), kBandTop, kBandRows));
    }

    xh::Process fullscreen = startWindow(kFullscreenColour, "fullscreen");
    EXPECT_EQ(awaitPicture(at, kFullscreenColour), "") << "not above a fullscreen window";

    // Every tick fails while the frames are gone; the one box shows until Enter.
    const fs::path away = runDir() / "gif-away";
    fs::rename(gif(), away);
    std::string fault;
    const bool boxed =
        xh::pollUntil([&] { return (fault = boxFault(session().screenshot(), at)).empty(); });
    EXPECT_TRUE(boxed) << fault << "; " << floater.readStderr();
    fs::rename(away, gif());
    session().probe({"key", "28"});
    EXPECT_TRUE(xh::pollUntil([&] { return !okButton(session().screenshot()).has_value(); }))
        << "Enter did not close the box";
    EXPECT_EQ(awaitPicture(at, kFullscreenColour), "") << "the figure did not play on";

    // Steps faster than the compositor applies the moves they cause; down the figure's
    // opaque left part, as phoc lets a held pointer leave where it takes no input.
    constexpr xh::Point kBurst{0, 120};
    drag({at.x + kOnTheFigure.x, at.y + kOnTheFigure.y}, kBurst, "left", true);
    EXPECT_EQ(awaitPicture({at.x + kBurst.x, at.y + kBurst.y}, kFullscreenColour), "")
        << "after a burst of steps";
    constexpr xh::Point kLowOnTheFigure{50, 160};  // room above it for the way back
    dragFigure({at.x + kBurst.x, at.y + kBurst.y}, kLowOnTheFigure, {-kBurst.x, -kBurst.y});
    xh::Point now = at;
    for (int round = 1; round <= 3; ++round) {
        dragFigure(now, kOnTheFigure, kDragStep);
        now = {now.x + kDragStep.x, now.y + kDragStep.y};
        EXPECT_EQ(awaitPicture(now, kFullscreenColour), "") << "after left drag " << round;
    }
    // A right drag does not move it: the left drag after it moves it from where it was.
    drag({now.x + kOnTheFigure.x, now.y + kOnTheFigure.y}, {-60, -60}, "right");
    dragFigure(now, kOnTheFigure, {-30, -20});
    EXPECT_EQ(awaitPicture({now.x - 30, now.y - 20}, kFullscreenColour), "")
        << "after the right drag";

    floater.terminate();
    EXPECT_EQ(floater.waitExit(10s), 0) << floater.readStderr();
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopTest,
    ::testing::Values(Desktop{"Sway",
                              [](const fs::path& root) -> std::unique_ptr<wh::Compositor> {
                                  return std::make_unique<wh::SwaySession>(
                                      wh::SwayOptions{.background = kBackground, .xwayland = true},
                                      root);
                              }},
                      Desktop{"KWin",
                              [](const fs::path& root) -> std::unique_ptr<wh::Compositor> {
                                  return std::make_unique<wh::KWinSession>(root);
                              },
                              false},
                      Desktop{"Phoc",
                              [](const fs::path& root) -> std::unique_ptr<wh::Compositor> {
                                  return std::make_unique<wh::PhocSession>(root);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::wltest
