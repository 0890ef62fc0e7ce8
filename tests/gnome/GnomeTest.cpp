// The program on GNOME's compositors, mutter alone and GNOME Shell: they offer no layer
// surfaces, so the program takes their XWayland by itself, and what it does there is seen
// from the X side. One session per compositor serves every check (see CMakeLists.txt).
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros break its headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Floater.h"
#include "GnomeSession.h"
#include "ReportBoxes.h"
#include "ShapeFixture.h"
#include "TestFrames.h"
#include "xharness/FailureArtifacts.h"
#include "xharness/PollUntil.h"
#include "xharness/TempDir.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

namespace wh = floater::wlharness;
using namespace std::chrono_literals;

constexpr wh::GnomeOptions kMutter{.shell = wh::GnomeShell::Mutter};
constexpr wh::GnomeOptions kGnomeShell{.shell = wh::GnomeShell::GnomeShell};
constexpr std::uint32_t kBelow = 0x2E8B57;  // an ordinary window under the figure

// Opaque but for a white band along the top and a white hole: the band and the hole must
// be see-through and (by the input shape) let clicks pass, the rest takes them.
Picture figure() {
    Picture p(kWindowSize, kWindowSize, 0x8B2252);
    p.fill(0, 0, kWindowSize, 30, kWhite);
    p.fill(90, 90, 30, 30, kWhite);
    return p;
}

// The pixels of the 200x200 area at `corner` of `shot` that show neither the figure's
// colour where it is opaque nor the window below where it is white, described.
std::string wrongPixels(const xh::Image& shot, xh::Point corner) {
    const Picture want = figure();
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            const std::uint32_t expected = visible(want, x, y) ? want.at(x, y) : kBelow;
            const std::uint32_t got = shot.at(corner.x + x, corner.y + y);
            if (got == expected) continue;
            if (wrong++ == 0) {
                first << "(" << x << ", " << y << ") is " << hex(got, 6) << ", not "
                      << hex(expected, 6);
            }
        }
    }
    if (wrong == 0) return "";
    std::ostringstream out;
    out << wrong << " pixels wrong, first " << first.str();
    return out.str();
}

std::string shellName(wh::GnomeShell shell) {
    return shell == wh::GnomeShell::Mutter ? "Mutter" : "GnomeShell";
}

// The desktop of a compositor, started by its first test and kept for the others.
struct Desktop {
    xh::TempDir temp{"floater-gnome"};
    wh::GnomeSession session;
    xh::XClient x;
    explicit Desktop(const wh::GnomeOptions& options)
        : session(options, temp.path()), x(session.connectX()) {}
};

class GnomeTest : public ::testing::TestWithParam<wh::GnomeOptions> {
  public:
    static void TearDownTestSuite() { desktops().clear(); }

  protected:
    void SetUp() override {
        auto& desktop = desktops()[GetParam().shell];
        if (!desktop) desktop = std::make_unique<Desktop>(GetParam());
        desktop_ = desktop.get();
        work_ =
            desktop_->temp.subdir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        desktop_->session.user().own(work_);
    }
    void TearDown() override {
        if (HasFailure()) {
            xh::copyLogs(desktop_->session.logDir(), xh::artifactDirForCurrentTest());
        }
    }

    [[nodiscard]] xh::XClient& x() { return desktop_->x; }
    [[nodiscard]] const wh::GnomeSession& session() { return desktop_->session; }

    // Starts the program on `picture` (written as every frame) with no backend asked for;
    // its X window once viewable.
    std::optional<Window> startFloater(const Picture& picture) {
        writeEveryFrame(work_ / "gif", picture);
        desktop_->session.user().own(work_ / "gif");
        floater_.emplace(
            session().start({floaterBinary()}, work_, {{"FLOATER_BACKEND", std::nullopt}}));
        std::optional<Window> window;
        xh::pollUntil(
            [&] {
                for (const Window w : x().findWindowsByPid(floater_->pid())) {
                    if (x().isViewable(w) && windowArea(x(), w).width == kWindowSize) window = w;
                }
                return window.has_value() || !floater_->running();
            },
            30s);
        return window;
    }
    [[nodiscard]] xh::Process& floater() { return *floater_; }
    [[nodiscard]] const std::filesystem::path& work() const { return work_; }

    [[nodiscard]] xh::Point centred(int width, int height) const {
        return {(GetParam().width - width) / 2, (GetParam().height - height) / 2};
    }
    ::testing::AssertionResult reaches(Window window, xh::Point expected) {
        xh::Point at{};
        if (xh::pollUntil([&] { return (at = windowArea(x(), window).origin()) == expected; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "at (" << at.x << ", " << at.y << ")";
    }

  private:
    static std::map<wh::GnomeShell, std::unique_ptr<Desktop>>& desktops() {
        static std::map<wh::GnomeShell, std::unique_ptr<Desktop>> all;
        return all;
    }

    Desktop* desktop_ = nullptr;
    std::filesystem::path work_;
    std::optional<xh::Process> floater_;
};

TEST_P(GnomeTest, CentredAboveAnOrdinaryWindowAndSeeThroughWhereWhite) {
    const xh::Point corner = centred(kWindowSize, kWindowSize);
    xh::TestWindow ordinary(x(), {{corner.x - 50, corner.y - 50, 300, 300}, kBelow, "ordinary"});
    ordinary.map();
    ASSERT_TRUE(xh::pollUntil([&] { return ordinary.isViewable(); }));
    const std::optional<Window> window = startFloater(figure());
    ASSERT_TRUE(window) << floater().readStderr();
    EXPECT_TRUE(reaches(*window, corner));
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(*window, ordinary.id()); }));
    ordinary.raise();
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(*window, ordinary.id()); }))
        << "the ordinary window stays above once raised";
    const xh::Bitmap mask = expectedMask(figure());
    for (const int kind : {ShapeBounding, ShapeInput}) {
        EXPECT_TRUE(xh::pollUntil([&] { return x().shapeRegion(*window, kind) == mask; }))
            << "SHAPE kind " << kind;
    }
    // What the compositor shows: the figure, and the window below through its white.
    std::string wrong;
    EXPECT_TRUE(xh::pollUntil([&] {
        wrong = wrongPixels(session().screenshot(), corner);
        return wrong.empty();
    })) << wrong;
    EXPECT_EQ(floater().stop(), 0);
}

TEST_P(GnomeTest, TheBoxForAMissingFrameShowsCentredAndEnterClosesIt) {
    const std::optional<Window> window = startFloater(figure());
    ASSERT_TRUE(window) << floater().readStderr();
    std::filesystem::remove(work() / "gif" / "3.bmp");
    const std::optional<Window> box = awaitReportBox(x(), floater().pid());
    ASSERT_TRUE(box) << floater().readStderr();
    const auto top = x().geometry(x().topLevelOf(*box).value_or(*box));
    ASSERT_TRUE(top);
    const xh::Rect outer = top->outer();
    const xh::Point centre = centred(outer.width, outer.height);
    EXPECT_LE(std::abs(outer.x - centre.x), 1) << outer.x << " not " << centre.x;
    EXPECT_LE(std::abs(outer.y - centre.y), 1) << outer.y << " not " << centre.y;
    ASSERT_TRUE(xh::pollUntil([&] { return hasInputFocus(x(), *box); }));
    pressKey(x(), XK_Return);
    EXPECT_TRUE(xh::pollUntil([&] { return !x().isViewable(*box); }));
    EXPECT_EQ(floater().stop(), 0);
}

// Without mutter's cookie its XWayland refuses the program, and the one line says so.
TEST_P(GnomeTest, WithoutTheCookieTheLineSaysTheServerRefusedIt) {
    writeEveryFrame(work() / "gif", figure());
    xh::Process p = session().start(
        {floaterBinary()}, work(), {{"FLOATER_BACKEND", std::nullopt}, {"XAUTHORITY", "/nowhere"}});
    ASSERT_EQ(p.waitExit(10s), 1) << p.readStderr();
    EXPECT_EQ(p.readStderr(), "floater: cannot open display \"" + session().xDisplay() +
                                  "\": the X server refused the connection: Authorization "
                                  "required, but no authorization protocol specified\n");
}

INSTANTIATE_TEST_SUITE_P(Shells, GnomeTest, ::testing::Values(kMutter, kGnomeShell),
                         [](const auto& info) { return shellName(info.param.shell); });

}  // namespace
}  // namespace floater::xtest
