// The window stays above ordinary windows, whoever does the stacking: openbox (its "above"
// layer), or, with no window manager or one that drops the request, the program itself.
#include <gmock/gmock.h>

#include "Floater.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

class StackingTest : public xh::WmTest {};

TEST_P(StackingTest, StaysAboveAnOrdinaryWindowPutOverIt) {
    const Floater f = startFloater(desktop());
    const xh::Rect area = windowArea(x(), f.window);
    xh::TestWindow& other = desktop().createWindow(
        {{area.x - 50, area.y - 50, area.width + 100, area.height + 100}, 0xCC3333, "ordinary"});
    const auto staysAbove = [&] {
        return xh::pollUntil([&] { return x().isAbove(f.window, other.id()); });
    };

    other.map();
    ASSERT_TRUE(xh::pollUntil([&] { return other.isViewable(); }));
    EXPECT_TRUE(staysAbove()) << "after the other window was mapped and raised";

    other.raise();
    EXPECT_TRUE(staysAbove()) << "after the other window was raised again";

    // A click on the other window (beside this one, inside any frame of it): the manager
    // focuses and raises it.
    const xh::Rect otherArea = windowArea(x(), other.id());
    x().click(otherArea.x + 10, otherArea.y + 10);
    ASSERT_TRUE(xh::pollUntil([&] { return !other.buttonPresses().empty(); }));
    EXPECT_TRUE(staysAbove()) << "after a click on the other window";
}

INSTANTIATE_TEST_SUITE_P(AllWms, StackingTest, ::testing::ValuesIn(xh::kAllWmKinds),
                         xh::wmKindTestName);
// fvwm3 drops _NET_WM_STATE_ABOVE after the map and stacks ordinary windows over it: the
// program raises itself, as with no manager.
INSTANTIATE_TEST_SUITE_P(AboveDropped, StackingTest, ::testing::Values(xh::WmKind::Fvwm3),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
