// On a screen of two monitors the figure and its report box are centred on the primary one,
// whichever side it is on: Xorg with its dummy video driver and two RandR outputs of
// different sizes, under openbox.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <cstdlib>
#include <sstream>
#include <vector>

#include "ReportBoxes.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

// With these sizes the left monitor's centre is (640, 512), the right one's (1792, 384) and that
// of the whole 2304x1024 screen (1152, 512), so a window centred on the wrong monitor or on the
// whole screen fails in both arrangements.
constexpr int kLeftWidth = 1280;
constexpr int kLeftHeight = 1024;
constexpr int kRightWidth = 1024;
constexpr int kRightHeight = 768;

struct Arrangement {
    const char* name;
    bool primaryRight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Arrangement; without it a failure would print the parameter as raw bytes.
void PrintTo(const Arrangement& a, std::ostream* out) { *out << a.name; }

// Side by side with their tops level, the right one starting at x = 1280, and exactly one of them
// primary.
std::vector<xh::MonitorLayout> monitors(const Arrangement& a) {
    return {{"DUMMY0", kLeftWidth, kLeftHeight, 0, 0, !a.primaryRight},
            {"DUMMY1", kRightWidth, kRightHeight, kLeftWidth, 0, a.primaryRight}};
}

// Has to agree with the positions and sizes in monitors(), as the tests take their expected centre
// from here.
xh::Rect primaryArea(const Arrangement& a) {
    return a.primaryRight ? xh::Rect{kLeftWidth, 0, kRightWidth, kRightHeight}
                          : xh::Rect{0, 0, kLeftWidth, kLeftHeight};
}

std::string describe(const xh::Rect& r) {
    std::ostringstream text;
    text << r;
    return text.str();
}

class TwoMonitorTest : public ::testing::TestWithParam<Arrangement> {
  protected:
    void SetUp() override {
        desktop_.emplace(xh::TestDisplayOptions{.wm = xh::WmKind::Openbox,
                                                .width = kLeftWidth + kRightWidth,
                                                .height = kLeftHeight,
                                                .server = xh::XServerKind::XorgDummy});
        // Done in SetUp() so that the monitors are in place before a test starts the program.
        xh::arrangeMonitors(desktop_->display().displayName(), monitors(GetParam()),
                            desktop_->runDir());
    }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_->x(); }

    // The box with its frame, if the window manager gave it one.
    xh::Rect framedArea(Window box) {
        // Either lookup can come back empty; the result is then an empty rectangle, which
        // centredIn() refuses, so a poll simply tries again.
        const auto top = x().topLevelOf(box);
        const auto geometry = top ? x().geometry(*top) : std::nullopt;
        return geometry ? geometry->outer() : xh::Rect{};
    }

  private:
    std::optional<xh::XDesktop> desktop_;
};

// One pixel of leeway each way allows for halves rounded differently when a size is odd. An empty
// `inner` never counts as centred, wherever it lies.
bool centredIn(const xh::Rect& inner, const xh::Rect& outer) {
    const xh::Point at = inner.centre();
    const xh::Point middle = outer.centre();
    return inner.width > 0 && std::abs(at.x - middle.x) <= 1 && std::abs(at.y - middle.y) <= 1;
}

TEST_P(TwoMonitorTest, TheFigureStartsCentredOnThePrimaryMonitor) {
    writeMarkerFrames(desktop().runDir() / "gif");
    const Floater f = startFloater(desktop());
    const xh::Rect wanted = primaryArea(GetParam());
    // The area is read afresh on each try, so the figure may reach its place some time after its
    // window appears.
    EXPECT_TRUE(xh::pollUntil([&] { return centredIn(windowArea(x(), f.window), wanted); }))
        << "the figure at " << describe(windowArea(x(), f.window)) << ", the primary monitor "
        << describe(wanted);
}

TEST_P(TwoMonitorTest, TheReportBoxIsCentredOnThePrimaryMonitor) {
    xh::Process& p = desktop().start({floaterBinary()});  // no frames: every tick fails
    const std::optional<Window> box = awaitReportBox(x(), p.pid());
    // Fatal, because `*box` is read below.
    ASSERT_TRUE(box) << p.readStderr();
    const xh::Rect wanted = primaryArea(GetParam());
    EXPECT_TRUE(xh::pollUntil([&] { return centredIn(framedArea(*box), wanted); }))
        << "the box at " << describe(framedArea(*box)) << ", the primary monitor "
        << describe(wanted);
}

// Each name becomes the end of a test's name, so it must be unique and made of letters, digits or
// underscores.
constexpr Arrangement kArrangements[] = {{"PrimaryLeft", false}, {"PrimaryRight", true}};
INSTANTIATE_TEST_SUITE_P(Monitors, TwoMonitorTest, ::testing::ValuesIn(kArrangements),
                         [](const ::testing::TestParamInfo<Arrangement>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace floater::xtest
