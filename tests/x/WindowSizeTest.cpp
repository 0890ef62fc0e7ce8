// The window is 200x200 and nothing is added around it: no border of its own, and under a
// window manager a frame exactly as large as the window (no decorations, no border).
#include <gmock/gmock.h>

#include <sstream>

#include "Floater.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

using ::testing::ElementsAre;

std::string describe(const std::optional<xh::WindowGeometry>& g) {
    if (!g) return "gone";
    std::ostringstream text;
    text << g->inner << " border " << g->border;
    return text.str();
}

class WindowSizeTest : public xh::WmTest {};

TEST_P(WindowSizeTest, Is200x200AndItsTopLevelCoversNoMore) {
    const Floater f = startFloater(desktop());
    std::optional<xh::WindowGeometry> client;
    std::optional<xh::WindowGeometry> topLevel;
    const bool exact = xh::pollUntil([&] {
        const auto top = x().topLevelOf(f.window);
        client = x().geometry(f.window);
        topLevel = top ? x().geometry(*top) : std::nullopt;
        return client && topLevel && client->inner.width == kWindowSize &&
               client->inner.height == kWindowSize && topLevel->outer() == client->inner;
    });
    // Under a WM the top-level is its frame; with none it is the window itself, whose own
    // border would count.
    EXPECT_TRUE(exact) << "window " << describe(client) << ", top-level " << describe(topLevel);
}

class FrameExtentsTest : public xh::WmTest {};

TEST_P(FrameExtentsTest, WindowManagerReportsNoFrameAroundIt) {
    const Floater f = startFloater(desktop());
    EXPECT_TRUE(
        xh::pollUntil([&] { return !x().cardinals(f.window, "_NET_FRAME_EXTENTS").empty(); }));
    EXPECT_THAT(x().cardinals(f.window, "_NET_FRAME_EXTENTS"), ElementsAre(0, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(AllWms, WindowSizeTest, ::testing::ValuesIn(xh::kAllWmKinds),
                         xh::wmKindTestName);
INSTANTIATE_TEST_SUITE_P(ManagingWms, FrameExtentsTest, ::testing::ValuesIn(xh::kManagingWmKinds),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
