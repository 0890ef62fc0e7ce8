// On XWayland the figure's window is made in a 32-bit visual with alpha: every pixel it keeps
// is the frame's colour with alpha 255, or all zero (alpha 0) where the frame is pure white
// or does not reach, so a compositor that ignores shapes still shows only the figure. The
// shapes stay exactly the non-white pixels. Xvfb is not XWayland: FLOATER_VISUAL=argb asks
// for the visual there; without it the window keeps the screen's.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestFrames.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

constexpr std::uint32_t kBelowColour = 0x2E8B57;
constexpr std::uint32_t kOpaque = 0xFF000000;

// Smaller than the window, so part of it is not covered; near-whites, white holes, black.
Picture figure() {
    Picture p(150, 120, 0x204080);
    p.fill(10, 10, 30, 30, kWhite);
    p.fill(50, 10, 20, 20, 0xFEFFFF);
    p.fill(80, 10, 20, 20, 0xFFFFFE);
    p.fill(110, 10, 20, 20, 0x000000);
    p.fill(0, 60, 150, 3, kWhite);
    p.set(149, 119, kWhite);
    p.set(0, 0, 0xFFFEFF);
    return p;
}

bool shown(const Picture& p, int x, int y) {
    return x < p.width && y < p.height && p.at(x, y) != kWhite;
}

xh::Bitmap expectedMask(const Picture& p) {
    xh::Bitmap mask(kWindowSize, kWindowSize);
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) mask.set(x, y, shown(p, x, y));
    }
    return mask;
}

std::string hex(std::uint32_t value) {
    std::ostringstream out;
    out << std::hex << std::setw(8) << std::setfill('0') << value;
    return out.str();
}

// "" when every pixel of `image` is `want(x, y)`, else how many differ and the first.
template <class Want>
std::string difference(const xh::Image& image, Want want) {
    if (image.width != kWindowSize || image.height != kWindowSize) return "not 200x200";
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            if (image.at(x, y) == want(x, y) || wrong++ > 0) continue;
            first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                    hex(image.at(x, y)) + " instead of " + hex(want(x, y));
        }
    }
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, the first " + first;
}

struct Desktop {
    const char* name;
    xh::WmKind wm;
    std::vector<std::string> serverArgs;
    bool composited;
};

class AlphaVisualTest : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        desktop_.emplace(
            xh::TestDisplayOptions{.wm = GetParam().wm, .serverArgs = GetParam().serverArgs});
    }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_->x(); }

    void putWindowBelow(Window window) {
        const xh::Rect a = windowArea(x(), window);
        xh::TestWindow& below = desktop().createWindow(
            {{a.x - 20, a.y - 20, a.width + 40, a.height + 40}, kBelowColour, "below"});
        below.map();
        ASSERT_TRUE(xh::pollUntil([&] { return x().isAbove(window, below.id()); }));
    }

    ::testing::AssertionResult regionIs(Window window, int kind, const xh::Bitmap& want) {
        std::optional<xh::Bitmap> got;
        if (xh::pollUntil([&] { return (got = x().shapeRegion(window, kind)) == want; })) {
            return ::testing::AssertionSuccess();
        }
        if (!got) return ::testing::AssertionFailure() << "the window is gone";
        return ::testing::AssertionFailure() << "region\n" << *got << "instead of\n" << want;
    }

    // Polls until `grab()` shows `want` everywhere; the difference otherwise.
    template <class Grab, class Want>
    std::string awaitPixels(Grab grab, Want want) {
        std::string wrong;
        xh::pollUntil([&] { return (wrong = difference(grab(), want)).empty(); });
        return wrong;
    }

  private:
    std::optional<xh::XDesktop> desktop_;
};

// The program asked for the visual with alpha, and its window once viewable.
Floater startWithAlpha(xh::XDesktop& desktop) {
    xh::Process& process = desktop.start({"/usr/bin/env", "FLOATER_VISUAL=argb", floaterBinary()});
    const std::optional<Window> window = desktop.awaitWindowOf(process);
    if (!window) throw std::runtime_error("no window; stderr: " + process.readStderr());
    return {process, *window};
}

TEST_P(AlphaVisualTest, KeepsAlphaZeroExactlyWhereTheFrameIsSeeThrough) {
    const Picture p = figure();
    writeEveryFrame(desktop().runDir() / "gif", p);
    const Floater f = startWithAlpha(desktop());

    const std::optional<XWindowAttributes> a = x().attributes(f.window);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->depth, 32);
    EXPECT_EQ(a->visual->c_class, TrueColor);
    EXPECT_EQ(a->visual->red_mask | a->visual->green_mask | a->visual->blue_mask, 0xFFFFFFUL);
    EXPECT_NE(a->colormap, DefaultColormap(x().display(), DefaultScreen(x().display())));

    const xh::Bitmap mask = expectedMask(p);
    EXPECT_TRUE(regionIs(f.window, ShapeBounding, mask));
    EXPECT_TRUE(regionIs(f.window, ShapeInput, mask));
    putWindowBelow(f.window);
    const auto onScreen = [&](int x, int y) { return shown(p, x, y) ? p.at(x, y) : kBelowColour; };
    const auto screen = [&] { return x().grabRoot(windowArea(x(), f.window)); };
    EXPECT_EQ(awaitPixels(screen, onScreen), "") << "with the shape";

    // Outside the shape the window's pixels are only seen once the shape is lifted: the
    // server then paints them from the window's background, the program's picture.
    XShapeCombineMask(x().display(), f.window, ShapeBounding, 0, 0, None, ShapeSet);
    x().sync();
    const auto kept = [&](int x, int y) { return shown(p, x, y) ? kOpaque | p.at(x, y) : 0U; };
    EXPECT_EQ(awaitPixels([&] { return x().windowPixelValues(f.window); }, kept), "");
    if (GetParam().composited) {
        EXPECT_EQ(awaitPixels(screen, onScreen), "") << "with alpha alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AlphaVisualTest,
    ::testing::Values(
        Desktop{"None", xh::WmKind::NoWm, {}, false},
        Desktop{"NoneWithoutSharedMemory", xh::WmKind::NoWm, {"-extension", "MIT-SHM"}, false},
        Desktop{"OpenboxWithCompositor", xh::WmKind::OpenboxWithCompositor, {}, true},
        Desktop{"OpenboxWithPicom", xh::WmKind::OpenboxWithPicom, {}, true}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

// Off XWayland the window keeps the screen's visual unless asked.
TEST(AlphaVisualChoiceTest, ScreensVisualOnAnXServerOfItsOwn) {
    xh::XDesktop desktop(xh::TestDisplayOptions{.wm = xh::WmKind::NoWm});
    writeEveryFrame(desktop.runDir() / "gif", figure());
    const Floater f = startFloater(desktop);
    const std::optional<XWindowAttributes> a = desktop.x().attributes(f.window);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->depth, DefaultDepth(desktop.x().display(), DefaultScreen(desktop.x().display())));
}

// Asked for alpha where the server has no 32-bit visual (Xvfb without Composite), the window
// is made in the screen's and shows the figure as ever.
TEST(AlphaVisualChoiceTest, ScreensVisualWhereThereIsNoneWithAlpha) {
    xh::XDesktop desktop(
        xh::TestDisplayOptions{.wm = xh::WmKind::NoWm, .serverArgs = {"-extension", "Composite"}});
    const Picture p = figure();
    writeEveryFrame(desktop.runDir() / "gif", p);
    const Floater f = startWithAlpha(desktop);
    const std::optional<XWindowAttributes> a = desktop.x().attributes(f.window);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->depth, DefaultDepth(desktop.x().display(), DefaultScreen(desktop.x().display())));
    std::optional<xh::Bitmap> got;
    EXPECT_TRUE(xh::pollUntil([&] {
        return (got = desktop.x().shapeRegion(f.window, ShapeBounding)) == expectedMask(p);
    }));
}

// The report box is an ordinary window: it keeps the screen's visual and depth, also when
// the figure's has alpha. (The run folder is empty, so every tick fails.)
TEST(AlphaVisualChoiceTest, ReportBoxKeepsTheScreensVisual) {
    xh::XDesktop desktop(xh::TestDisplayOptions{.wm = xh::WmKind::NoWm});
    xh::XClient& x = desktop.x();
    xh::Process& p = desktop.start({"/usr/bin/env", "FLOATER_VISUAL=argb", floaterBinary()});
    std::optional<Window> box;
    ASSERT_TRUE(xh::pollUntil([&] {
        for (const Window w : x.findWindowsByPid(p.pid())) {
            const std::vector<std::string> types = x.atomNames(w, "_NET_WM_WINDOW_TYPE");
            if (!types.empty() && types.front() == "_NET_WM_WINDOW_TYPE_DIALOG") box = w;
        }
        return box && x.isViewable(*box);
    })) << p.readStderr();
    const std::optional<XWindowAttributes> a = x.attributes(*box);
    ASSERT_TRUE(a);
    const int screen = DefaultScreen(x.display());
    EXPECT_EQ(a->depth, DefaultDepth(x.display(), screen));
    EXPECT_EQ(a->visual, DefaultVisual(x.display(), screen));
}

}  // namespace
}  // namespace floater::xtest
