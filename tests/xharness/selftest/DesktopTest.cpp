// The harness's view of a desktop, checked with windows of its own under every WM kind.
// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include <gtest/gtest.h>
// The rest after it.
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>

#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"
#include "xharness/WmTest.h"

namespace floater::xharness {
namespace {

constexpr Rect kArea{100, 80, 120, 90};
constexpr std::uint32_t kBlue = 0x3366CC;

class DesktopTest : public WmTest {
  protected:
    // Without a manager nobody reparents the window or sets WM_STATE, so the tests compare both
    // facts with this value.
    bool managed() const { return GetParam() != WmKind::NoWm; }

    // A mapped, viewable window at kArea.
    TestWindow& shownWindow(const Rect& area = kArea, std::uint32_t colour = kBlue) {
        TestWindow& w = desktop().createWindow({area, colour, "probe"});
        w.map();
        // Mapping is asynchronous: a manager gets the map request first and shows the window
        // later. EXPECT is used because ASSERT returns without a value, which a function returning
        // a reference cannot do.
        EXPECT_TRUE(pollUntil([&] { return w.isViewable(); }));
        return w;
    }
};

TEST_P(DesktopTest, TestWindowStandsWhereItAskedAndIsManagedByTheWm) {
    const TestWindow& w = shownWindow();
    // A manager may map the window in its frame before it sets WM_STATE.
    const auto settled = [&] {
        // An unmanaged window is its own top level and has no WM_STATE; a managed one has a frame
        // above it and the property. Both must match managed() in the same poll.
        const auto top = x().topLevelOf(w.id());
        return top && (*top != w.id()) == managed() &&
               x().property(w.id(), "WM_STATE").has_value() == managed();
    };
    EXPECT_TRUE(pollUntil(settled)) << "reparented into a frame and WM_STATE set: " << managed();
    const auto top = x().topLevelOf(w.id());
    ASSERT_TRUE(top);
    // North-west gravity: the outer top-left corner of the frame goes where asked.
    ASSERT_TRUE(pollUntil([&] { return x().geometry(*top)->outer().origin() == kArea.origin(); }))
        << x().geometry(*top)->outer();
    // Just the size is compared, since the frame takes the requested corner and its decoration may
    // shift the client inside it.
    EXPECT_EQ(x().geometry(w.id())->inner.width, kArea.width);
    EXPECT_EQ(x().geometry(w.id())->inner.height, kArea.height);
}

TEST_P(DesktopTest, ScreenShowsTheWindowsColour) {
    const TestWindow& w = shownWindow();
    const Rect inner = x().geometry(w.id())->inner;
    // The window can be viewable before its colour is painted, so the grab is repeated until all
    // 120 * 90 = 10800 pixels match.
    ASSERT_TRUE(pollUntil(
        [&] { return x().grabRoot(inner).countColour(kBlue) == inner.width * inner.height; }));
    // A point beyond the lower right corner must differ, or a screen filled with blue would pass.
    // For an unframed window at (100, 80) this is (270, 220).
    EXPECT_NE(x().rootPixel(inner.x + inner.width + 50, inner.y + inner.height + 50), kBlue);
}

TEST_P(DesktopTest, ClickReachesTheWindowUnderThePointer) {
    const TestWindow& w = shownWindow();
    const Point centre = x().geometry(w.id())->inner.centre();
    x().click(centre.x, centre.y);
    ASSERT_TRUE(pollUntil([&] { return !w.buttonPresses().empty(); }));
    const XButtonEvent& press = w.buttonPresses().front();
    EXPECT_EQ(press.button, static_cast<unsigned>(Button1));
    // Root coordinates are compared because the click was given in them; the event's x and y are
    // relative to the window.
    EXPECT_EQ((Point{press.x_root, press.y_root}), centre);
}

TEST_P(DesktopTest, FindsAWindowByPidInsideItsFrame) {
    const TestWindow& w = shownWindow();
    // Xlib takes format 32 property data as an array of long, even where long has 64 bits, so a
    // pid_t must not be passed directly.
    const long pid = getpid();
    XChangeProperty(x().display(), w.id(), x().atom("_NET_WM_PID"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    x().sync();
    EXPECT_EQ(x().findWindowsByPid(getpid()), std::vector<Window>{w.id()});
    // A neighbouring pid must find nothing, which shows that the search compares the value and not
    // just the presence of the property.
    EXPECT_TRUE(x().findWindowsByPid(getpid() + 1).empty());
}

TEST_P(DesktopTest, WindowMappedLaterIsAboveUntilTheOtherIsRaised) {
    // The two windows overlap in the 100 by 100 square that starts at (150, 150).
    TestWindow& first = shownWindow({50, 50, 200, 200}, 0x00AA00);
    TestWindow& second = shownWindow({150, 150, 200, 200}, 0xAA0000);
    EXPECT_TRUE(pollUntil([&] { return x().isAbove(second.id(), first.id()); }));
    first.raise();
    EXPECT_TRUE(pollUntil([&] { return x().isAbove(first.id(), second.id()); }));
}

// A suite of its own, so its test can run with other lists of window managers. It inherits the
// helpers, but the tests written for DesktopTest do not run again under it.
class ManagedDesktopTest : public DesktopTest {};

TEST_P(ManagedDesktopTest, CloseRequestReachesTheClientAsDeleteWindow) {
    const TestWindow& w = shownWindow();
    Atom deleteWindow = x().atom("WM_DELETE_WINDOW");
    // Announces that the window takes WM_DELETE_WINDOW. A manager sends that message to clients
    // that list it in WM_PROTOCOLS.
    XSetWMProtocols(x().display(), w.id(), &deleteWindow, 1);
    x().requestClose(w.id());
    EXPECT_TRUE(pollUntil([&] {
        const auto& messages = x().clientMessages(w.id());
        return std::any_of(messages.begin(), messages.end(), [&](const XClientMessageEvent& m) {
            // The message type names just the protocol family; the first data item tells which
            // protocol message it is.
            return m.message_type == x().atom("WM_PROTOCOLS") &&
                   static_cast<Atom>(m.data.l[0]) == deleteWindow;
        });
    }));
}

INSTANTIATE_TEST_SUITE_P(AllWms, DesktopTest, ::testing::ValuesIn(kAllWmKinds), wmKindTestName);
INSTANTIATE_TEST_SUITE_P(ManagingWms, ManagedDesktopTest, ::testing::ValuesIn(kManagingWmKinds),
                         wmKindTestName);
INSTANTIATE_TEST_SUITE_P(OtherWms, ManagedDesktopTest, ::testing::ValuesIn(kOtherWmKinds),
                         wmKindTestName);

struct ShapeCase {
    const char* name;
    std::vector<XRectangle> bounding;  // nothing set when both are empty and `unshaped`
    std::vector<XRectangle> input;
    // True leaves the window without a shape request, so it reads back whole. Empty lists with
    // false set a region with no cells, which is a different state.
    bool unshaped;
};

class ShapeReadBack : public ::testing::TestWithParam<ShapeCase> {};

// The rectangles are taken by value because the Xlib call wants a pointer to non-const. Unsorted
// makes no promise about their order, so a case may list them freely.
void setShape(XClient& x, Window w, int kind, std::vector<XRectangle> rects) {
    XShapeCombineRectangles(x.display(), w, kind, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, Unsorted);
}

Bitmap expected(const std::vector<XRectangle>& rects, int width, int height) {
    Bitmap bitmap(width, height);
    for (const XRectangle& r : rects) bitmap.fill({r.x, r.y, r.width, r.height});
    return bitmap;
}

TEST_P(ShapeReadBack, GivesTheCellsOfTheRegion) {
    XDesktop desktop({.wm = WmKind::NoWm, .width = 320, .height = 240});
    TestWindow w(desktop.x(), {.area = {10, 10, 50, 40}});
    const ShapeCase& c = GetParam();
    if (!c.unshaped) {
        setShape(desktop.x(), w.id(), ShapeBounding, c.bounding);
        setShape(desktop.x(), w.id(), ShapeInput, c.input);
    }
    const std::vector<XRectangle> whole = {{0, 0, 50, 40}};
    EXPECT_EQ(desktop.x().shapeRegion(w.id(), ShapeBounding, 50, 40),
              expected(c.unshaped ? whole : c.bounding, 50, 40));
    // The input region must come back as it was set, not cut to the bounding one: in "Rectangles"
    // the 3 by 3 input corner lies outside both bounding rectangles.
    EXPECT_EQ(desktop.x().shapeRegion(w.id(), ShapeInput, 50, 40),
              expected(c.unshaped ? whole : c.input, 50, 40));
}

// In "PastTheEdge" both regions are clipped to the 50 by 40 window: the bounding one keeps 10 by
// 10 cells at the lower right, the input one 5 by 5 at the upper left.
INSTANTIATE_TEST_SUITE_P(
    Regions, ShapeReadBack,
    ::testing::Values(ShapeCase{"Unshaped", {}, {}, true}, ShapeCase{"Empty", {}, {}, false},
                      ShapeCase{
                          "Rectangles", {{5, 6, 10, 8}, {30, 0, 20, 40}}, {{0, 0, 3, 3}}, false},
                      ShapeCase{"PastTheEdge", {{40, 30, 30, 30}}, {{-5, -5, 10, 10}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XDesktop, StartsProgramsOnItsDisplayInTheRunFolder) {
    XDesktop desktop({.wm = WmKind::NoWm, .width = 320, .height = 240});
    // The child's shell expands $DISPLAY, so the output shows the environment and folder the
    // program really got.
    Process& p = desktop.start({"/bin/sh", "-c", "echo \"$DISPLAY\"; pwd"});
    ASSERT_EQ(p.waitExit(10s), 0);
    EXPECT_EQ(p.readStdout(),
              desktop.display().displayName() + "\n" + desktop.runDir().string() + "\n");
}

}  // namespace
}  // namespace floater::xharness
