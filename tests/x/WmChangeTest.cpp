// The window manager changing under the running program: openbox killed or ended and
// started again, replaced by another (openbox --replace), or killed with none after it.
// Afterwards the figure is back where it was, still shaped, still out of the taskbar and the
// pager, and still above an ordinary window put over it: by the new manager's doing, or its
// own when none. A new manager frames the figure first and places the frame after, so
// everything is checked once the figure is back at its place.
#include <gmock/gmock.h>
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>
#include <signal.h>

#include <algorithm>

#include "Figures.h"
#include "Floater.h"
#include "ProcessStats.h"
#include "xharness/OpenboxConfig.h"
#include "xharness/PollUntil.h"
#include "xharness/TempDir.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

using ::testing::IsSupersetOf;
using namespace std::chrono_literals;

constexpr std::uint32_t kBelowColour = 0xCC3333;
constexpr int kFigureNumber = 12;  // every frame shows this one figure
constexpr long kNormalState = 1;

enum class Successor {
    Nobody,
    Fresh,      // started once the old one has gone
    Replacing,  // openbox --replace, while the old one runs
};

struct WmChange {
    const char* name;
    int signal;  // sent to the running openbox; 0 for none
    Successor successor;
};

constexpr WmChange kChanges[] = {
    {"KilledAndStartedAgain", SIGKILL, Successor::Fresh},
    {"EndedAndStartedAgain", SIGTERM, Successor::Fresh},
    {"Replaced", 0, Successor::Replacing},
    {"KilledWithNoneAfter", SIGKILL, Successor::Nobody},
};

xh::Process startOpenbox(const std::string& display, const std::filesystem::path& home,
                         const std::filesystem::path& logDir, bool replace) {
    xh::ProcessOptions options = xh::openboxLaunch(display, home, logDir);
    if (replace) options.argv.emplace_back("--replace");
    options.name = "openbox-next";
    return xh::Process(std::move(options));
}

std::ostream& operator<<(std::ostream& out, const WmChange& change) { return out << change.name; }

bool hasStates(const std::vector<std::string>& names) {
    for (const char* wanted :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        if (std::find(names.begin(), names.end(), wanted) == names.end()) return false;
    }
    return true;
}

class WmChangeTest : public ::testing::TestWithParam<WmChange> {
  protected:
    void SetUp() override { desktop_.emplace(xh::TestDisplayOptions{.wm = xh::WmKind::Openbox}); }
    void TearDown() override { desktop_.reset(); }
    xh::XDesktop& desktop() { return *desktop_; }
    xh::XClient& x() { return desktop_->x(); }

    // The openbox the desktop started with.
    pid_t firstOpenbox() { return desktop().display().wm().processes().front()->pid(); }

    bool inAFrame(Window window) {
        const std::optional<Window> top = x().topLevelOf(window);
        return top && *top != window;
    }

    // Managed by the openbox that came after the first: in a frame that is not `oldFrame`
    // (a fresh one only starts once the old frame is gone, so it may be given its id).
    bool managedAgain(Window window, Window oldFrame, Successor successor) {
        const std::vector<long> state = x().cardinals(window, "WM_STATE");
        if (state.empty() || state.front() != kNormalState || !inAFrame(window)) return false;
        return successor == Successor::Fresh || x().topLevelOf(window) != oldFrame;
    }

    bool showsShape(Window window, const xh::Bitmap& shape) {
        return xh::pollUntil([&] { return x().shapeRegion(window, ShapeBounding) == shape; });
    }

    // Pixels of `area` that are neither the figure where `shape` has it nor the window
    // below elsewhere.
    int wrongPixels(const xh::Rect& area, const xh::Bitmap& shape) {
        const xh::Image image = x().grabRoot(area);
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                wrong += image.at(x, y) != (shape.at(x, y) ? kFigureColour : kBelowColour);
            }
        }
        return wrong;
    }

    // An ordinary window mapped, raised and clicked over the figure stays below it, and
    // shows through where the figure has no pixels.
    void expectOnTopOfAnOrdinaryWindow(Window figure, const xh::Bitmap& shape);

  private:
    std::optional<xh::XDesktop> desktop_;
};

void WmChangeTest::expectOnTopOfAnOrdinaryWindow(Window figure, const xh::Bitmap& shape) {
    const xh::Rect a = windowArea(x(), figure);
    xh::TestWindow& other = desktop().createWindow(
        {{a.x - 40, a.y - 40, a.width + 80, a.height + 80}, kBelowColour, "ordinary"});
    const auto above = [&] {
        return xh::pollUntil([&] { return x().isAbove(figure, other.id()); });
    };
    other.map();
    ASSERT_TRUE(xh::pollUntil([&] { return other.isViewable(); }));
    EXPECT_TRUE(above()) << "after an ordinary window was mapped over it";
    other.raise();
    EXPECT_TRUE(above()) << "after the ordinary window was raised";
    x().click(a.x - 20, a.y - 20);
    ASSERT_TRUE(xh::pollUntil([&] { return !other.buttonPresses().empty(); }));
    EXPECT_TRUE(above()) << "after a click on the ordinary window";
    int wrong = 0;
    EXPECT_TRUE(xh::pollUntil([&] { return (wrong = wrongPixels(a, shape)) == 0; }))
        << wrong << " pixels of " << a << " are not the figure over the ordinary window";
}

TEST_P(WmChangeTest, FigureStaysShapedUnlistedAndOnTop) {
    const WmChange& change = GetParam();
    writeFrames(desktop().runDir() / "gif",
                [](int) { return frameFile(kFigureNumber, frameForms().front()); });
    const xh::Bitmap shape = visibleShape(frameFigure(kFigureNumber, kWindowSize, kWindowSize));
    const Floater f = startFloater(desktop());
    ASSERT_TRUE(showsShape(f.window, shape)) << "before the change";
    const std::optional<Window> oldFrame = x().topLevelOf(f.window);
    ASSERT_TRUE(oldFrame && *oldFrame != f.window) << "openbox gave the figure no frame";
    const xh::Rect placed = windowArea(x(), f.window);

    if (change.signal != 0) {
        ASSERT_EQ(::kill(firstOpenbox(), change.signal), 0);
        ASSERT_TRUE(xh::pollUntil([&] { return !inAFrame(f.window); }))
            << "the figure's frame outlived openbox";
    }
    const xh::TempDir nextHome("floater-next-wm");
    std::optional<xh::Process> next;
    if (change.successor != Successor::Nobody) {
        next.emplace(startOpenbox(desktop().display().displayName(), nextHome.path(),
                                  desktop().display().logDir(),
                                  change.successor == Successor::Replacing));
        ASSERT_TRUE(
            xh::pollUntil([&] { return managedAgain(f.window, *oldFrame, change.successor); }, 20s))
            << "the next openbox did not manage the figure: " << next->readStderr();
        EXPECT_TRUE(xh::pollUntil([&] { return hasEnded(firstOpenbox()); }))
            << "the first openbox still runs";
    }
    ASSERT_TRUE(xh::pollUntil([&] { return windowArea(x(), f.window) == placed; }, 20s))
        << "the figure is at " << windowArea(x(), f.window) << ", it was at " << placed;

    EXPECT_TRUE(xh::pollUntil([&] { return hasStates(x().atomNames(f.window, "_NET_WM_STATE")); }));
    EXPECT_THAT(x().atomNames(f.window, "_NET_WM_STATE"),
                IsSupersetOf({"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"}));
    EXPECT_TRUE(showsShape(f.window, shape))
        << x().shapeRegion(f.window, ShapeBounding).value_or(xh::Bitmap(0, 0));
    expectOnTopOfAnOrdinaryWindow(f.window, shape);
    EXPECT_TRUE(f.process.running()) << f.process.readStderr();
}

INSTANTIATE_TEST_SUITE_P(Changes, WmChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::xtest
