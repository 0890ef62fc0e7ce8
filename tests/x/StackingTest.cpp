// The window stays above ordinary windows, whoever does the stacking: openbox (its "above"
// layer), or, with no window manager or one that drops the request, the program itself.
//
// Each step is judged once the window manager has carried it out: the ordinary window is
// first put below a second one, so that its map, raise or click is seen done when it is
// above that one again; only then does the stacking show what the program made of it.
#include <gmock/gmock.h>

#include "Floater.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

class StackingTest : public xh::WmTest {
  protected:
    bool managed() const { return GetParam() != xh::WmKind::NoWm; }
};

TEST_P(StackingTest, StaysAboveAnOrdinaryWindowPutOverIt) {
    const Floater f = startFloater(desktop());
    const xh::Rect area = windowArea(x(), f.window);
    xh::TestWindow& witness = desktop().createWindow({{0, 0, 60, 60}, 0x3333CC, "witness"});
    witness.map();
    ASSERT_TRUE(xh::pollUntil([&] { return witness.isViewable(); }));
    xh::TestWindow& other = desktop().createWindow(
        {{area.x - 50, area.y - 50, area.width + 100, area.height + 100}, 0xCC3333, "ordinary"});
    const auto restacked = [&] {
        return xh::pollUntil([&] { return x().isAbove(other.id(), witness.id()); });
    };
    const auto putBelowWitness = [&] {
        other.lower();
        return xh::pollUntil([&] { return x().isAbove(witness.id(), other.id()); });
    };
    const auto staysAbove = [&] {
        return xh::pollUntil([&] { return x().isAbove(f.window, other.id()); });
    };

    other.map();
    ASSERT_TRUE(xh::pollUntil([&] { return other.isViewable(); }));
    ASSERT_TRUE(restacked()) << "the new window is not above the older one";
    EXPECT_TRUE(staysAbove()) << "after the other window was mapped and raised";

    ASSERT_TRUE(putBelowWitness());
    other.raise();
    ASSERT_TRUE(restacked()) << "the raise was not carried out";
    EXPECT_TRUE(staysAbove()) << "after the other window was raised again";

    // A click on the other window (beside this one, inside any frame of it): the manager
    // focuses and raises it. Without a manager nothing restacks.
    ASSERT_TRUE(putBelowWitness());
    const xh::Rect otherArea = windowArea(x(), other.id());
    x().click(otherArea.x + 10, otherArea.y + 10);
    ASSERT_TRUE(xh::pollUntil([&] { return !other.buttonPresses().empty(); }));
    if (managed()) {
        ASSERT_TRUE(restacked()) << "the click did not raise the other window";
    }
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
