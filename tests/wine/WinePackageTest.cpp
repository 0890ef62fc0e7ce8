// The Windows zip as a user starts it: unpacked into a fresh folder, its floater.exe started
// with that folder as its working folder (as Explorer starts a program double-clicked there)
// plays the demo figure from the zip's gif folder: centred, each frame exactly as drawn with
// the window below showing through its white, one frame after another.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <set>

#include "Package.h"
#include "WineDesktop.h"
#include "frames/FramesRun.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::winetest {
namespace {

using namespace floater::xtest;
using namespace std::chrono_literals;
namespace wp = floater::winpackage;
namespace fs = std::filesystem;

constexpr std::uint32_t kBelowColour = 0x2E8B57;

class WinePackageTest : public xh::WmTest {};

// Whether the screen shows `frame`: its non-white pixels as they are, the window below
// where it is white.
bool Shows(const xh::Image& screen, const floater::testing::WindowPixels& frame) {
    if (screen.width != kWindowSize || screen.height != kWindowSize) return false;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::uint32_t want = frame[i] == 0xFFFFFF ? kBelowColour : frame[i];
        if (screen.pixels[i] != want) return false;
    }
    return true;
}

// The demo frame the screen shows (0 for the first), -1 for none.
int ShownFrame(const xh::Image& screen, const std::vector<floater::testing::WindowPixels>& demo) {
    for (std::size_t i = 0; i < demo.size(); ++i) {
        if (Shows(screen, demo[i])) return static_cast<int>(i);
    }
    return -1;
}

TEST_P(WinePackageTest, TheUnpackedFloaterExePlaysTheDemoCentredAndSeeThrough) {
    if (wp::BuiltZip().empty()) {
        GTEST_SKIP() << "the Windows zip is not built: cmake --preset windows && "
                        "cmake --build --preset windows --target package";
    }
    const wp::UnpackedPackage package;
    const fs::path folder = package.folder();
    xh::TestWindow& below = desktop().createWindow({{280, 180, 240, 240}, kBelowColour, "below"});
    below.map();
    ASSERT_TRUE(xh::pollUntil([&] { return below.isViewable(); }));

    xh::Process screen = desktop().display().start({FLOATER_WINE_AWAIT_SCREEN}, folder);
    ASSERT_EQ(screen.waitExit(90s), 0) << screen.readStderr();
    xh::Process floater =
        desktop().display().start({FLOATER_WINE_RUN, (folder / "floater.exe").string()}, folder);
    const std::optional<Window> window = desktop().display().awaitWindowOf(floater, 60s);
    ASSERT_TRUE(window) << floater.readStderr();

    const xh::Rect centred{300, 200, kWindowSize, kWindowSize};  // on the 800 x 600 screen
    EXPECT_TRUE(xh::pollUntil([&] { return windowArea(x(), *window) == centred; }))
        << windowArea(x(), *window);
    // Frames of the demo, each exactly; a few different ones are enough to see it play.
    const auto demo = floater::testing::ReadWrittenFrames(folder);
    std::set<int> seen;
    EXPECT_TRUE(xh::pollUntil([&] {
        seen.insert(ShownFrame(x().grabRoot(centred), demo));
        seen.erase(-1);
        return seen.size() >= 3;
    })) << seen.size()
        << " demo frames seen; stderr: " << floater.readStderr();
    EXPECT_TRUE(floater.running()) << floater.readStderr();
}

INSTANTIATE_TEST_SUITE_P(Wms, WinePackageTest, ::testing::ValuesIn(kWineWms), xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
