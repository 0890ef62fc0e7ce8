// Dragging floater.exe's figure under Wine: a left drag moves the window with the pointer,
// a drag with another button does not.
#include <gtest/gtest.h>

#include "DragDesktop.h"
#include "WineDesktop.h"

namespace floater::winetest {
namespace {

using namespace floater::xtest;

class WineDragTest : public ::testing::TestWithParam<xh::WmKind> {
  protected:
    void SetUp() override {
        drag_.emplace(GetParam(), FrameStyle::Opaque);
        ASSERT_TRUE(drag_->ready());
    }
    void TearDown() override { drag_.reset(); }
    DragDesktop& drag() { return *drag_; }
    xh::XClient& x() { return drag_->x(); }

  private:
    // Filled in SetUp and emptied in TearDown; drag() and x() dereference it unchecked, so use
    // them only within a test body.
    std::optional<DragDesktop> drag_;
};

TEST_P(WineDragTest, ALeftDragMovesTheWindowWithThePointer) {
    drag().pointerTo(kStart + xh::Point{30, 40});
    x().pressButton(Button1);
    ASSERT_TRUE(drag().settle());
    drag().pointerTo(kStart + xh::Point{80, 20});
    drag().pointerTo(kStart + xh::Point{130, -10});
    // With the button down the pointer went from (30, 40) to (130, -10) relative to kStart, so the
    // window must have moved by the difference, (100, -50).
    EXPECT_TRUE(drag().reaches(kStart + xh::Point{100, -50}));
    x().releaseButton(Button1);
    // A further (70, 110) of travel with no button held: a drag that outlived the release would
    // take the window to kStart + (170, 60).
    drag().pointerTo(kStart + xh::Point{200, 100});
    EXPECT_TRUE(drag().staysAt(kStart + xh::Point{100, -50})) << "moved after the release";
}

TEST_P(WineDragTest, ADragWithTheRightOrMiddleButtonDoesNotMoveIt) {
    for (const unsigned button : {Button3, Button2}) {
        SCOPED_TRACE("button " + std::to_string(button));
        drag().pointerTo(kStart + xh::Point{30, 40});
        x().pressButton(button);
        ASSERT_TRUE(drag().settle());
        drag().pointerTo(kStart + xh::Point{90, 100});
        drag().pointerTo(kStart + xh::Point{150, 160});
        EXPECT_TRUE(drag().staysAt(kStart));
        // Released before the next round, or the middle button would be tried with the right one
        // still down.
        x().releaseButton(button);
    }
}

INSTANTIATE_TEST_SUITE_P(Wms, WineDragTest, ::testing::ValuesIn(kWineWms), xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
