// The shape is sent only when it changed: while identical frames play, the server reports
// no new shape for the window (ShapeNotify); once the frames differ, it does.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <chrono>

#include "FrameWatch.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

using namespace std::chrono_literals;

// More than twenty ticks of 70 ms.
constexpr auto kManyTicks = 1500ms;

// Counts the ShapeNotify events the server sends the test for `window`.
class ShapeNotifyCounter {
  public:
    ShapeNotifyCounter(xh::XClient& x, Window window) : x_(x), window_(window) {
        int errorBase = 0;
        XShapeQueryExtension(x_.display(), &eventBase_, &errorBase);
        XShapeSelectInput(x_.display(), window_, ShapeNotifyMask);
        x_.sync();
    }

    // The events that have come so far.
    int count() {
        x_.sync();
        XEvent event;
        while (XCheckTypedWindowEvent(x_.display(), window_, eventBase_ + ShapeNotify, &event)) {
            ++count_;
        }
        return count_;
    }

  private:
    xh::XClient& x_;
    Window window_;
    int eventBase_ = 0;
    int count_ = 0;
};

class ShapeUpdateTest : public xh::WmTest {};

TEST_P(ShapeUpdateTest, ShapeIsSentOnlyWhenItChanges) {
    const std::filesystem::path gif = desktop().runDir() / "gif";
    writeEveryFrame(gif, markerFrame(1));
    const Floater f = startFloater(desktop());
    FrameWatch watch(x(), f.window);
    ASSERT_TRUE(xh::pollUntil([&] { return watch.sample() == Shown{1}; }));
    ShapeNotifyCounter shapes(x(), f.window);

    const auto end = std::chrono::steady_clock::now() + kManyTicks;
    EXPECT_TRUE(
        xh::pollUntil([&] { return shapes.count() > 0 || std::chrono::steady_clock::now() >= end; },
                      kManyTicks + 10s));
    EXPECT_EQ(shapes.count(), 0) << "shapes sent while identical frames played";
    EXPECT_TRUE(f.process.running()) << f.process.readStderr();

    writeMarkerFrames(gif);
    EXPECT_TRUE(xh::pollUntil([&] { return shapes.count() > 0; }))
        << "no shape sent once the frames differ";
}

INSTANTIATE_TEST_SUITE_P(AllWms, ShapeUpdateTest, ::testing::ValuesIn(xh::kAllWmKinds),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
