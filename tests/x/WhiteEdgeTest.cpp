// While the figure's outline changes on every tick, no pure-white pixel of a frame may ever
// reach the screen: not for a moment between the new pixels and the new shape, and not under
// a compositing manager that paints the window in between. The screen is grabbed as fast as
// this client can while the figure plays over a window of another colour. Nor may anything
// else show there but the figure and that window: in a visual with alpha a see-through
// pixel is kept black, and a black flash would be the same fault.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <algorithm>
#include <chrono>
#include <string>

#include "TestFrames.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

constexpr std::uint32_t kBelowColour = 0x2E8B57;
constexpr std::uint32_t kFigureColour = 0x1F4E79;
constexpr int kStripe = 6;
constexpr int kFramesToSee = 40;
constexpr auto kPlayDeadline = std::chrono::seconds(60);

// Stripes that swap places from one frame to the next in a box that widens with the
// number: most pixels of one frame's figure are white in the next.
Picture stripedFrame(int number) {
    Picture p(kWindowSize, kWindowSize);
    const int right = 60 + 6 * number;  // shownFrame() reads the number back from it
    for (int y = 20; y < 180; ++y) {
        if ((y / kStripe + number) % 2 != 0) continue;
        p.fill(20, y, right - 20, 1, kFigureColour);
    }
    return p;
}

void writeStripedFrames(const std::filesystem::path& gif) {
    std::filesystem::create_directories(gif);
    for (int n = 1; n <= kFrameCount; ++n) writeFile(framePath(gif, n), bmpOf(stripedFrame(n)));
}

// The frame a grab shows, told by the right edge of its box; 0 when none shows.
int shownFrame(const xh::Image& grab) {
    for (int x = grab.width - 1; x >= 0; --x) {
        for (int y = 0; y < grab.height; ++y) {
            if (grab.at(x, y) == kFigureColour) return (x + 1 - 60) / 6;
        }
    }
    return 0;
}

struct Grabs {
    int taken = 0;
    int frames = 0;     // changes of the frame shown
    int withWhite = 0;  // grabs with at least one pure-white pixel
    int withOther = 0;  // grabs with a pixel neither the figure's nor the window's below
    int mostOther = 0;  // such pixels in the worst of them
};

int otherPixels(const xh::Image& grab) {
    int other = 0;
    for (const std::uint32_t pixel : grab.pixels) {
        other += pixel != kFigureColour && pixel != kBelowColour;
    }
    return other;
}

class WhiteEdgeTest : public xh::WmTest {
  protected:
    // A plain window over the program's window and 60 px around it (clear of the title a
    // manager may give it), once the program's window is stacked above it again.
    // It is a utility window, which mutter maps as it is: a normal one it maps with an effect
    // (opacity 0 to 255 and scale 0.5 to 1 in 250 ms), near whose end one grab can show this
    // colour exactly (the blend rounds to it) and a later one a level off (0x2E8A57) for a
    // frame or two, in the whole window or only where the figure's last shape uncovered it.
    // No grab can tell when that effect is over.
    void putWindowBelow(Window window) {
        const xh::Rect a = windowArea(x(), window);
        xh::TestWindow& below = desktop().createWindow(
            {{a.x - 60, a.y - 60, a.width + 120, a.height + 120}, kBelowColour, "below"});
        below.setType("_NET_WM_WINDOW_TYPE_UTILITY");
        below.map();
        ASSERT_TRUE(xh::pollUntil([&] { return x().isAbove(window, below.id()); }));
    }

    // Grabs the window's area without a pause until enough frames have come.
    Grabs grabWhilePlaying(Window window) {
        const xh::Rect area = windowArea(x(), window);
        // A compositor shows the window below a moment after it is stacked there: start once
        // a grab shows nothing but the figure and that window.
        EXPECT_TRUE(xh::pollUntil([&] {
            const xh::Image grab = x().grabRoot(area);
            return grab.at(0, 0) == kBelowColour && otherPixels(grab) == 0;
        }));
        Grabs grabs;
        int lastFrame = 0;
        const auto deadline = std::chrono::steady_clock::now() + kPlayDeadline;
        while (grabs.frames < kFramesToSee && std::chrono::steady_clock::now() < deadline) {
            const xh::Image grab = x().grabRoot(area);
            ++grabs.taken;
            const int frame = shownFrame(grab);
            if (frame != lastFrame) ++grabs.frames;
            lastFrame = frame;
            if (grab.countColour(kWhite) > 0) ++grabs.withWhite;
            const int other = otherPixels(grab);
            if (other > 0) ++grabs.withOther;
            grabs.mostOther = std::max(grabs.mostOther, other);
        }
        return grabs;
    }
};

TEST_P(WhiteEdgeTest, NoGrabShowsAPureWhitePixel) {
    writeStripedFrames(desktop().runDir() / "gif");
    const Floater f = startFloater(desktop());
    putWindowBelow(f.window);
    const Grabs grabs = grabWhilePlaying(f.window);
    ::testing::Test::RecordProperty("grabs", grabs.taken);
    ::testing::Test::RecordProperty("grabs_with_white", grabs.withWhite);
    ::testing::Test::RecordProperty("grabs_with_other", grabs.withOther);
    EXPECT_GE(grabs.frames, kFramesToSee) << "the frames hardly changed";
    EXPECT_EQ(grabs.withWhite, 0) << grabs.withWhite << " of " << grabs.taken
                                  << " grabs showed pure white";
    EXPECT_EQ(grabs.withOther, 0) << grabs.withOther << " of " << grabs.taken
                                  << " grabs showed what is neither the figure nor the window "
                                     "below, at most "
                                  << grabs.mostOther << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Wms, WhiteEdgeTest,
                         ::testing::Values(xh::WmKind::NoWm, xh::WmKind::Openbox,
                                           xh::WmKind::OpenboxWithCompositor,
                                           xh::WmKind::OpenboxWithPicom, xh::WmKind::Metacity,
                                           xh::WmKind::Mutter),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
