// Where the window first appears: centred on the screen, the fraction of a half pixel
// dropped, never left of or above the screen's top-left corner.
#include <gmock/gmock.h>

#include <tuple>

#include "Floater.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

// A screen size and the top-left corner expected for the 200 x 200 window on it, each axis being
// half of what the window leaves free, or 0 when it does not fit.
struct ScreenCase {
    int width;
    int height;
    xh::Point expected;
};

using PlacementParam = std::tuple<xh::WmKind, ScreenCase>;

class PlacementTest : public ::testing::TestWithParam<PlacementParam> {
  protected:
    void SetUp() override {
        const ScreenCase& screen = std::get<1>(GetParam());
        desktop_.emplace(xh::TestDisplayOptions{
            .wm = std::get<0>(GetParam()), .width = screen.width, .height = screen.height});
    }
    void TearDown() override { desktop_.reset(); }
    xh::XDesktop& desktop() { return *desktop_; }

  private:
    // Optional because the desktop needs the test's parameter, which SetUp reads; desktop() may be
    // used only between SetUp and TearDown.
    std::optional<xh::XDesktop> desktop_;
};

TEST_P(PlacementTest, IsCentredOnTheScreenAndNeverOffItsTopLeft) {
    const xh::Point expected = std::get<1>(GetParam()).expected;
    const Floater f = startFloater(desktop());
    // The position is read anew on each poll, so the window may still be moving into place at
    // first. On failure the message reads it once more.
    EXPECT_TRUE(xh::pollUntil([&] {
        return windowArea(desktop().x(), f.window).origin() == expected;
    })) << "the window is at "
        << windowArea(desktop().x(), f.window);
}

// Each window manager is run with each screen. For 1025 x 769, 825 / 2 and 569 / 2 drop to 412 and
// 284; a height of 150 would give -25, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementTest,
    ::testing::Combine(::testing::ValuesIn(xh::kAllWmKinds),
                       ::testing::Values(ScreenCase{800, 600, {300, 200}},
                                         ScreenCase{160, 120, {0, 0}},       // smaller: clamped
                                         ScreenCase{1025, 769, {412, 284}},  // halves dropped
                                         ScreenCase{801, 150, {300, 0}})),   // one of each
    [](const ::testing::TestParamInfo<PlacementParam>& info) {
        const ScreenCase& screen = std::get<1>(info.param);
        // GoogleTest needs unique names within a suite, so two screens of the same size would
        // clash here.
        return xh::wmKindName(std::get<0>(info.param)) + "_" + std::to_string(screen.width) + "x" +
               std::to_string(screen.height);
    });

}  // namespace
}  // namespace floater::xtest
