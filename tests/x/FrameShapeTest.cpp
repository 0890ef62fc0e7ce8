// What a frame looks like on screen: exactly its non-white pixels, at the window's top-left
// at their own size, are visible and take clicks; pure white and everything the picture
// does not reach are see-through. Every frame is the same picture here, so it does not
// matter which tick is on.
#include "ShapeFixture.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <optional>
#include <string>

#include "TestFrames.h"
#include "xharness/FailureArtifacts.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

struct Frame {
    const char* what;
    Picture picture;
};

// White, three near-whites (one channel 254 each), and a block with white holes in it.
Picture nearWhites() {
    Picture p(kWindowSize, kWindowSize);
    p.fill(20, 20, 40, 40, 0xFEFFFF);
    p.fill(60, 20, 40, 40, 0xFFFEFF);
    p.fill(100, 20, 40, 40, 0xFFFFFE);
    p.fill(20, 100, 160, 80, 0x204080);
    p.fill(80, 120, 40, 40, kWhite);
    p.set(30, 110, kWhite);
    p.set(190, 10, 0xFEFFFF);
    return p;
}

// 10-pixel checks, each pixel of its own colour: a stretched or shifted picture shows.
Picture checks(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x / 10 + y / 10) % 2 != 0) continue;
            p.set(x, y, std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 0x80);
        }
    }
    return p;
}

// Solid, but for a white column: rows and columns coloured apart, so a turned one shows.
Picture small() {
    Picture p(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            p.set(x, y, std::uint32_t(2 * x) << 16 | 0x4000 | std::uint32_t(2 * y));
        }
    }
    p.fill(50, 0, 1, 100, kWhite);
    return p;
}

// "" when `image` shows `p`, else how it differs. Where `p` is see-through the image must
// show `below`, or anything when there is none.
std::string difference(const xh::Image& image, const Picture& p,
                       std::optional<std::uint32_t> below) {
    if (image.width != kWindowSize || image.height != kWindowSize) return "not wholly on screen";
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            if (!visible(p, x, y) && !below) continue;
            const std::uint32_t want = visible(p, x, y) ? p.at(x, y) : *below;
            if (image.at(x, y) == want || wrong++ > 0) continue;
            first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                    hex(image.at(x, y), 6) + " instead of " + hex(want, 6);
        }
    }
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, the first " + first;
}

// Whether the window itself holds the picture, for a failure on screen: if it does, what
// composes the screen (a compositing manager) has not shown it yet.
std::string ownPixels(const xh::Image& own, const Picture& p) {
    const std::string wrong = difference(own, p, std::nullopt);
    return wrong.empty() ? "the window itself holds the picture" : "in the window itself " + wrong;
}

class FrameShapeTest : public ShapeFixture {};

TEST_P(FrameShapeTest, ExactlyTheNonWhitePixelsShowAtTheirOwnSize) {
    const Frame frames[] = {
        {"white and near-white", nearWhites()},
        {"250x250, cut off at 200x200", checks(250, 250)},
        {"100x100, the rest see-through", small()},
        {"scattered pixels", scatteredPicture()},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        writeEveryFrame(desktop().runDir() / "gif", frame.picture);
        const Floater f = startFloater(desktop());
        const xh::Bitmap mask = expectedMask(frame.picture);
        EXPECT_TRUE(regionIs(f.window, ShapeBounding, mask));
        EXPECT_TRUE(regionIs(f.window, ShapeInput, mask));
        EXPECT_TRUE(putWindowBelow(f.window));
        std::string onScreen;
        const bool shown = xh::pollUntil([&] {
            onScreen =
                difference(x().grabRoot(windowArea(x(), f.window)), frame.picture, kBelowColour);
            return onScreen.empty();
        });
        EXPECT_TRUE(shown) << onScreen << "; "
                           << ownPixels(x().windowPixelValues(f.window), frame.picture);
        // The screen at the moment of the failure, before the program is stopped.
        if (!shown) {
            xh::saveScreenshot(x(), xh::artifactDirForCurrentTest(),
                               "screen-" + std::to_string(&frame - frames + 1) + ".png");
        }
        EXPECT_TRUE(stopFloater(desktop(), f));
    }
}

// Where the server can share memory the picture is written into a shared pixmap; without
// MIT-SHM it is sent as an image. Both must show the same.
INSTANTIATE_TEST_SUITE_P(
    Desktops, FrameShapeTest,
    ::testing::Values(ShapeDesktop{"None", xh::WmKind::NoWm, {}},
                      ShapeDesktop{"OpenboxWithCompositor", xh::WmKind::OpenboxWithCompositor, {}},
                      ShapeDesktop{
                          "NoneWithoutSharedMemory", xh::WmKind::NoWm, {"-extension", "MIT-SHM"}}),
    shapeDesktopName);

}  // namespace
}  // namespace floater::xtest
