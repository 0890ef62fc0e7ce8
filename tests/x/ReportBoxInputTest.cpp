// While a report box is open the figure takes no mouse input: the drag that moves it before
// the box opens leaves it where it is while the box shows. Frames keep playing meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DragDesktop.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

constexpr xh::Point kStep{60, 40};
constexpr int kInset = 5;

bool isDialog(xh::XClient& x, Window window) {
    const std::vector<std::string> types = x.atomNames(window, "_NET_WM_WINDOW_TYPE");
    return std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != types.end();
}

std::optional<Window> viewableBox(xh::XClient& x, pid_t pid) {
    for (const Window w : x.findWindowsByPid(pid)) {
        if (isDialog(x, w) && x.isViewable(w)) return w;
    }
    return std::nullopt;
}

bool inside(const xh::Rect& r, xh::Point p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// A grip near one of the figure's corners that the box (with its frame) does not cover.
std::optional<xh::Point> gripBesides(xh::Point corner, const xh::Rect& box) {
    constexpr int kFar = kWindowSize - 1 - kInset;
    for (const xh::Point grip : {xh::Point{kInset, kInset + 1}, xh::Point{kFar, kFar},
                                 xh::Point{kInset, kFar}, xh::Point{kFar, kInset + 1}}) {
        if (!inside(box, corner + grip)) return grip;
    }
    return std::nullopt;
}

// Press at `from`, once the program has it move by kStep, then release once the program
// has handled the move.
::testing::AssertionResult dragFrom(DragDesktop& drag, xh::Point from) {
    drag.pointerTo(from);
    drag.x().pressButton(Button1);
    ::testing::AssertionResult settled = drag.settle();
    if (settled) {
        drag.pointerTo(from + kStep);
        settled = drag.settle();
    }
    drag.x().releaseButton(Button1);
    return settled;
}

class ReportBoxInputTest : public ::testing::TestWithParam<xh::WmKind> {};

TEST_P(ReportBoxInputTest, DragIsIgnoredWhileAReportBoxIsOpen) {
    DragDesktop drag(GetParam(), FrameStyle::Opaque);
    ASSERT_TRUE(drag.ready());
    ASSERT_TRUE(dragFrom(drag, kStart + xh::Point{kInset, kInset + 1}));
    ASSERT_TRUE(drag.reaches(kStart + kStep)) << "a drag before any box";

    // Frame 3 gone: its tick opens a report box, which stays open (nobody presses OK).
    std::filesystem::remove(drag.desktop().runDir() / "gif" / "3.bmp");
    std::optional<Window> box;
    ASSERT_TRUE(xh::pollUntil([&] {
        return (box = viewableBox(drag.x(), drag.process().pid())).has_value();
    })) << "no report box";
    const std::optional<Window> boxTop = drag.x().topLevelOf(*box);
    const auto boxGeometry = drag.x().geometry(boxTop.value_or(*box));
    ASSERT_TRUE(boxGeometry);
    const xh::Point at = kStart + kStep;
    const std::optional<xh::Point> grip = gripBesides(at, boxGeometry->outer());
    ASSERT_TRUE(grip) << "the box covers every corner of the figure";

    ASSERT_TRUE(dragFrom(drag, at + *grip));
    EXPECT_TRUE(drag.staysAt(at));
    EXPECT_TRUE(viewableBox(drag.x(), drag.process().pid())) << "the box closed";
}

INSTANTIATE_TEST_SUITE_P(Wms, ReportBoxInputTest,
                         ::testing::Values(xh::WmKind::NoWm, xh::WmKind::Openbox),
                         [](const auto& info) { return xh::wmKindName(info.param); });

}  // namespace
}  // namespace floater::xtest
