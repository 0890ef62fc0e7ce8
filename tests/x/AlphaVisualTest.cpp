// On XWayland the figure's window is made in a 32-bit visual with alpha: every pixel it keeps
// is the frame's colour with alpha 255, or all zero (alpha 0) where the frame is pure white
// or does not reach, so a compositor that ignores shapes still shows only the figure. The
// shapes stay exactly the non-white pixels. Xvfb is not XWayland: FLOATER_VISUAL=argb asks
// for the visual there; without it the window keeps the screen's.
#include "ShapeFixture.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <stdexcept>
#include <string>

#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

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
                    hex(image.at(x, y), 8) + " instead of " + hex(want(x, y), 8);
        }
    }
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, the first " + first;
}

class AlphaVisualTest : public ShapeFixture {
  protected:
    // Polls until `grab()` shows `want` everywhere; the difference otherwise.
    template <class Grab, class Want>
    std::string awaitPixels(Grab grab, Want want) {
        std::string wrong;
        xh::pollUntil([&] { return (wrong = difference(grab(), want)).empty(); });
        return wrong;
    }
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
    ASSERT_TRUE(putWindowBelow(f.window));
    const auto onScreen = [&](int x, int y) {
        return visible(p, x, y) ? p.at(x, y) : kBelowColour;
    };
    const auto screen = [&] { return x().grabRoot(windowArea(x(), f.window)); };
    EXPECT_EQ(awaitPixels(screen, onScreen), "") << "with the shape";

    // Outside the shape the window's pixels are only seen once the shape is lifted: the
    // server then paints them from the window's background, the program's picture.
    XShapeCombineMask(x().display(), f.window, ShapeBounding, 0, 0, None, ShapeSet);
    x().sync();
    const auto kept = [&](int x, int y) { return visible(p, x, y) ? kOpaque | p.at(x, y) : 0U; };
    EXPECT_EQ(awaitPixels([&] { return x().windowPixelValues(f.window); }, kept), "");
    if (GetParam().composited) {
        EXPECT_EQ(awaitPixels(screen, onScreen), "") << "with alpha alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AlphaVisualTest,
    ::testing::Values(
        ShapeDesktop{"None", xh::WmKind::NoWm, {}, false},
        ShapeDesktop{"NoneWithoutSharedMemory", xh::WmKind::NoWm, {"-extension", "MIT-SHM"}, false},
        ShapeDesktop{"OpenboxWithCompositor", xh::WmKind::OpenboxWithCompositor, {}, true},
        ShapeDesktop{"OpenboxWithPicom", xh::WmKind::OpenboxWithPicom, {}, true}),
    shapeDesktopName);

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
