// With no picture to show the window is wholly see-through: its SHAPE regions are empty,
// the screen shows what is below it, and a click goes to the window below. The frames are
// zero-length files, which load as empty pictures: missing frames would fail every tick and
// open an error box over the figure, in the way of the click.
#include <gmock/gmock.h>
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Floater.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

constexpr std::uint32_t kBelowColour = 0x2E8B57;

class EmptyWindowTest : public xh::WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        const std::filesystem::path frames = desktop().runDir() / "gif";
        std::filesystem::create_directory(frames);
        for (int n = 1; n <= 20; ++n) std::ofstream(frames / (std::to_string(n) + ".bmp"));
        floater_.emplace(startFloater(desktop()));
    }

    [[nodiscard]] Window window() const { return floater_->window; }
    [[nodiscard]] xh::Rect area() { return windowArea(x(), window()); }

    // Waits until the window's `kind` region holds no pixel; false if it never does.
    ::testing::AssertionResult regionBecomesEmpty(int kind) {
        std::optional<xh::Bitmap> region;
        if (xh::pollUntil([&] {
                region = x().shapeRegion(window(), kind, kWindowSize, kWindowSize);
                return region && region->count() == 0;
            })) {
            return ::testing::AssertionSuccess();
        }
        if (!region) return ::testing::AssertionFailure() << "the window is gone";
        return ::testing::AssertionFailure() << "the region is not empty: " << *region;
    }

    // An ordinary window mapped over the program's window (and 20 px around it), once the
    // program's window is stacked above it again.
    xh::TestWindow& windowBelow() {
        const xh::Rect a = area();
        xh::TestWindow& below = desktop().createWindow(
            {{a.x - 20, a.y - 20, a.width + 40, a.height + 40}, kBelowColour, "below"});
        below.map();
        EXPECT_TRUE(xh::pollUntil([&] { return below.isViewable(); }));
        EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(window(), below.id()); }))
            << "the program's window is not above the one mapped after it";
        return below;
    }

  private:
    std::optional<Floater> floater_;
};

TEST_P(EmptyWindowTest, ShowsNoPixel) {
    EXPECT_TRUE(regionBecomesEmpty(ShapeBounding));
    const xh::TestWindow& below = windowBelow();
    const xh::Rect a = area();
    int showingBelow = 0;
    EXPECT_TRUE(xh::pollUntil([&] {
        showingBelow = x().grabRoot(a).countColour(below.colour());
        return showingBelow == a.width * a.height;
    })) << a.width * a.height - showingBelow
        << " pixels of " << a << " show something other than the window below";
}

TEST_P(EmptyWindowTest, ClickAtItsCentreReachesTheWindowBelow) {
    EXPECT_TRUE(regionBecomesEmpty(ShapeInput));
    const xh::TestWindow& below = windowBelow();
    const xh::Point centre = area().centre();
    x().click(centre.x, centre.y);
    ASSERT_TRUE(xh::pollUntil([&] { return !below.buttonPresses().empty(); }))
        << "the window below got no click at " << centre;
    const XButtonEvent& press = below.buttonPresses().front();
    EXPECT_EQ((xh::Point{press.x_root, press.y_root}), centre);
}

INSTANTIATE_TEST_SUITE_P(AllWms, EmptyWindowTest, ::testing::ValuesIn(xh::kAllWmKinds),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
