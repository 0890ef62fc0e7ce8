// The native figure and the pointer: it takes the pointer exactly on its non-white pixels,
// a left-button drag moves it by exactly the pointer's movement, and it ends with code 0
// on the signals that end a session. (sway 1.7 closes no layer surface when its output is
// disabled, so the compositor's close is not tried here.)
#include <csignal>

#include "SwayTest.h"
#include "xharness/PollUntil.h"

namespace floater::wltest {
namespace {

class NativeInputTest : public SwayTest {
  protected:
    xh::Process startOnFigure() {
        xtest::writeEveryFrame(gif(), testFigure());
        xh::Process floater = startFloater(Route::Native);
        const std::string shown = awaitPicture(testFigure(), centre(), kBackground);
        if (!shown.empty()) throw std::runtime_error("the figure is not shown: " + shown);
        return floater;
    }
};

TEST_F(NativeInputTest, TakesThePointerExactlyOnTheNonWhitePixels) {
    xh::Process floater = startOnFigure();
    const xh::Point at = centre();
    const std::string map =
        sway().probe({"inputmap", std::to_string(at.x), std::to_string(at.y),
                      std::to_string(kWindowSize), std::to_string(kWindowSize)});
    EXPECT_EQ(map, expectedInputMap(testFigure()));
}

struct Drag {
    const char* name;
    xh::Point press;  // in the window
    xh::Point by;
    int steps;
    xh::Point moved;  // what the figure does
    const char* button = "left";
};

// After a drag that must not move the figure, one that must: the figure ends where the
// second alone puts it only if the first was handled and did nothing.
constexpr xh::Point kFollowUp{10, 10};

std::ostream& operator<<(std::ostream& out, const Drag& drag) { return out << drag.name; }

class DragTest : public NativeInputTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(DragTest, MovesTheFigureByThePointersMovement) {
    const Drag& drag = GetParam();
    xh::Process floater = startOnFigure();
    const xh::Point at = centre();
    sway().probe({"drag", std::to_string(at.x + drag.press.x), std::to_string(at.y + drag.press.y),
                  std::to_string(drag.by.x), std::to_string(drag.by.y), std::to_string(drag.steps),
                  drag.button});
    xh::Point moved = drag.moved;
    if (moved == xh::Point{0, 0}) {
        sway().probe({"drag", std::to_string(at.x + kOnTheFigure.x),
                      std::to_string(at.y + kOnTheFigure.y), std::to_string(kFollowUp.x),
                      std::to_string(kFollowUp.y), "1"});
        moved = kFollowUp;
    }
    EXPECT_EQ(awaitPicture(testFigure(), {at.x + moved.x, at.y + moved.y}, kBackground), "");
    EXPECT_EQ(floater.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(Drag{"RightAndUpInSteps", kOnTheFigure, {100, -50}, 10, {100, -50}},
                      Drag{"LeftAndDownInOneMove", kOnTheFigure, {-37, 23}, 1, {-37, 23}},
                      Drag{"ToTheScreensCorner", kOnTheFigure, {-350, -240}, 6, {-350, -240}},
                      Drag{"FromTheNearWhitePatch", kOnTheNearWhitePatch, {30, 30}, 3, {30, 30}},
                      Drag{"FromASeeThroughPixelNot", kInTheFiguresHole, {60, 60}, 4, {0, 0}},
                      Drag{"WithTheRightButtonNot", kOnTheFigure, {60, 60}, 4, {0, 0}, "right"},
                      Drag{"WithTheMiddleButtonNot", kOnTheFigure, {-60, 30}, 4, {0, 0}, "middle"}),
    [](const auto& info) { return std::string(info.param.name); });

class EndTest : public NativeInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndTest, EndsWithZeroOnTheSignal) {
    xh::Process floater = startOnFigure();
    floater.signal(GetParam());
    EXPECT_EQ(floater.waitExit(10s), 0) << floater.readStderr();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace floater::wltest
