// floater.exe under Wine, its window as any X client sees it: 200x200, centred, no frame,
// above other windows, off the taskbar, see-through and click-through where it is white,
// and gone with exit code 0 after the window system's close request.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>

#include "DragFrames.h"
#include "TestFrames.h"
#include "WineDesktop.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::winetest {
namespace {

using namespace floater::xtest;

class WineWindowTest : public xh::WmTest {
  protected:
    Floater start() {
        writeMarkerFrames(desktop().runDir() / "gif");
        return startFloater(desktop());
    }
};

TEST_P(WineWindowTest, IsA200x200WindowWithoutAFrameCentredOnTheScreen) {
    const Floater f = start();
    std::optional<xh::WindowGeometry> client;
    std::optional<xh::WindowGeometry> topLevel;
    const bool exact = xh::pollUntil([&] {
        const auto top = x().topLevelOf(f.window);
        client = x().geometry(f.window);
        topLevel = top ? x().geometry(*top) : std::nullopt;
        return client && topLevel && client->inner == xh::Rect{300, 200, 200, 200} &&
               topLevel->outer() == client->inner;
    });
    EXPECT_TRUE(exact) << "window " << (client ? client->inner : xh::Rect{}) << ", top-level "
                       << (topLevel ? topLevel->outer() : xh::Rect{});
}

// The caption is UTF-16 on the Windows side; Wine hands it on as the window's name.
TEST_P(WineWindowTest, CarriesItsCaption) {
    const Floater f = start();
    const auto name = x().property(f.window, "_NET_WM_NAME");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->bytes, "Анимация");
}

// Only the form shows: the application window that carries the taskbar button is hidden.
TEST_P(WineWindowTest, ShowsOneWindowAndNoTaskbarEntry) {
    const Floater f = start();
    const auto viewable = [&] {
        const auto windows = x().findWindowsByPid(f.process.pid());
        return std::count_if(windows.begin(), windows.end(),
                             [&](Window w) { return x().isViewable(w); });
    };
    EXPECT_EQ(viewable(), 1);
    if (GetParam() == xh::WmKind::Openbox) {
        EXPECT_TRUE(xh::pollUntil([&] {
            const auto state = x().atomNames(f.window, "_NET_WM_STATE");
            return std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") !=
                   state.end();
        })) << "listed in the taskbar";
    }
}

// Under openbox the topmost form is in the "above" layer. With no window manager nobody
// restacks a window mapped later: Wine does not raise its topmost windows over other X
// clients' windows, as Windows does over its own; what is checked there is that the figure
// is above the windows that were there when it started.
TEST_P(WineWindowTest, StaysAboveOrdinaryWindows) {
    xh::TestWindow& before =
        desktop().createWindow({{250, 150, 300, 300}, 0xCC3333, "there before"});
    before.map();
    ASSERT_TRUE(xh::pollUntil([&] { return before.isViewable(); }));
    const Floater f = start();
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(f.window, before.id()); }));
    if (GetParam() != xh::WmKind::Openbox) return;
    xh::TestWindow& after = desktop().createWindow({{250, 150, 300, 300}, 0x33CC33, "after"});
    after.map();
    ASSERT_TRUE(xh::pollUntil([&] { return after.isViewable(); }));
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(f.window, after.id()); }))
        << "below a window mapped after it";
    after.raise();
    EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(f.window, after.id()); }))
        << "below a window raised over it";
}

// The colour key: the window's shape holds exactly the non-white pixels of the frame shown
// (a marker frame: one 10x10 block in a white 200x20 strip), the screen shows what is below
// the white ones, and a click there reaches the window below.
TEST_P(WineWindowTest, ShowsAndTakesClicksOnlyWhereTheFrameIsNotWhite) {
    xh::TestWindow& below = desktop().createWindow({{300, 200, 200, 200}, 0x2E8B57, "below"});
    below.map();
    ASSERT_TRUE(xh::pollUntil([&] { return below.isViewable(); }));
    const Floater f = start();
    std::optional<xh::Bitmap> region;
    ASSERT_TRUE(xh::pollUntil([&] {
        region = x().shapeRegion(f.window, ShapeBounding);
        return region && region->count() == kMarkerSize * kMarkerSize;
    })) << "the shape never held one marker block";
    const xh::Rect area = windowArea(x(), f.window);
    EXPECT_EQ(x().rootPixel(area.x + 100, area.y + 100), below.colour()) << "white is shown";
    x().click(area.x + 100, area.y + 150);
    EXPECT_TRUE(xh::pollUntil([&] { return !below.buttonPresses().empty(); }))
        << "a click on white did not go through";
}

// Openbox turns _NET_CLOSE_WINDOW into WM_DELETE_WINDOW; with no manager the test sends
// that itself, as a manager would. Wine makes either WM_CLOSE.
TEST_P(WineWindowTest, EndsWithCode0AtTheCloseRequest) {
    const Floater f = start();
    if (GetParam() == xh::WmKind::Openbox) {
        x().requestClose(f.window);
    } else {
        sendDeleteWindow(x(), f.window);
    }
    EXPECT_EQ(f.process.waitExit(std::chrono::seconds(20)), 0) << f.process.readStderr();
}

// A click on the figure gives it the focus; Alt+F4 then closes it (openbox's key under
// openbox, the system's own without a window manager).
TEST_P(WineWindowTest, EndsWithCode0AtAltF4OnceTheFigureHasTheFocus) {
    writeFrames(desktop().runDir(), FrameStyle::Opaque);
    const Floater f = startFloater(desktop());
    ASSERT_TRUE(xh::pollUntil([&] {
        const auto region = x().shapeRegion(f.window, ShapeBounding);
        return region && isFrameShape(region->count(), FrameStyle::Opaque);
    })) << "no figure to click";
    x().click(400, 300);
    const auto ended = [&] { return f.process.waitExit(std::chrono::milliseconds(0)).has_value(); };
    // The click and the focus it brings take a moment to reach Wine: ask again until it ends.
    EXPECT_TRUE(xh::pollUntil(
        [&] {
            pressKeys(x(), {XK_Alt_L, XK_F4});
            return xh::pollUntil(ended, std::chrono::milliseconds(500));
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(f.process.waitExit(std::chrono::seconds(5)), 0) << f.process.readStderr();
}

INSTANTIATE_TEST_SUITE_P(Wms, WineWindowTest, ::testing::ValuesIn(kWineWms), xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
