// Dragging under window managers that frame the figure (a border, a title bar) although it
// asks for none: the window's corner is where the program put it, not the frame's, so each
// drag moves it by exactly the pointer's movement. And one move per pointer motion: the
// handler sets Top and then Left, which reach the server as a single request.
#include <gtest/gtest.h>

#include <vector>

#include "DragDesktop.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

constexpr xh::Point kGrip{30, 40};
constexpr xh::Point kDrag{100, 50};

xh::Point times(int n, xh::Point p) { return {n * p.x, n * p.y}; }

class FramedDragTest : public ::testing::TestWithParam<xh::WmKind> {
  protected:
    void SetUp() override {
        drag_.emplace(GetParam(), FrameStyle::Opaque);
        ASSERT_TRUE(drag_->ready());
    }
    void TearDown() override { drag_.reset(); }
    [[nodiscard]] DragDesktop& drag() { return *drag_; }
    [[nodiscard]] xh::XClient& x() { return drag_->x(); }

  private:
    std::optional<DragDesktop> drag_;
};

TEST_P(FramedDragTest, ThreeDragsMoveItByThePointersMovementEach) {
    const std::optional<Window> frame = x().topLevelOf(drag().window());
    ASSERT_TRUE(frame);
    ASSERT_NE(*frame, drag().window()) << "the manager does not frame the figure";
    for (int n = 0; n < 3; ++n) {
        const xh::Point from = kStart + times(n, kDrag);
        const xh::Point press = from + kGrip;
        drag().pointerTo(press);
        x().pressButton(Button1);
        ASSERT_TRUE(drag().settle());
        for (int step = 1; step <= 5; ++step) drag().pointerTo(press + times(step, {20, 10}));
        ASSERT_TRUE(drag().reaches(from + kDrag)) << "drag " << n + 1;
        x().releaseButton(Button1);
        ASSERT_TRUE(drag().staysAt(from + kDrag)) << "after drag " << n + 1;
    }
}

// The managers that put a frame round the figure.
INSTANTIATE_TEST_SUITE_P(FramingWms, FramedDragTest,
                         ::testing::Values(xh::WmKind::Awesome, xh::WmKind::Fvwm3,
                                           xh::WmKind::Herbstluftwm),
                         xh::wmKindTestName);

// Without a manager the server reports every move the program makes as it is made.
class MovesPerMotionTest : public FramedDragTest {};

TEST_P(MovesPerMotionTest, EachMotionMovesTheWindowOnceAndStraightToItsPlace) {
    xh::XClient watcher(drag().desktop().display().displayName());
    XSelectInput(watcher.display(), drag().window(), StructureNotifyMask);
    watcher.sync();
    const xh::Point press = kStart + kGrip;
    drag().pointerTo(press);
    x().pressButton(Button1);
    ASSERT_TRUE(drag().settle());
    constexpr int kSteps = 6;
    std::vector<xh::Point> path;
    for (int step = 1; step <= kSteps; ++step) {
        path.push_back(kStart + times(step, {20, -10}));
        drag().pointerTo(press + times(step, {20, -10}));
        ASSERT_TRUE(drag().reaches(path.back())) << "step " << step;
    }
    x().releaseButton(Button1);
    ASSERT_TRUE(drag().settle());

    std::vector<xh::Point> moves;
    while (XPending(watcher.display()) > 0) {
        XEvent event;
        XNextEvent(watcher.display(), &event);
        if (event.type == ConfigureNotify)
            moves.push_back({event.xconfigure.x, event.xconfigure.y});
    }
    EXPECT_EQ(moves, path);
}

INSTANTIATE_TEST_SUITE_P(Unmanaged, MovesPerMotionTest, ::testing::Values(xh::WmKind::NoWm),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
