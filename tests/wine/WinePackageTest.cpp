// The Windows zip as a user starts it: unpacked into a fresh folder, its floater.exe started
// with that folder as its working folder (as Explorer starts a program double-clicked there)
// plays the demo figure from the zip's gif folder: centred, see-through around the figure,
// its frames changing.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include "Package.h"
#include "WineDesktop.h"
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

// The figure in the middle of the window and the window below at its corners.
bool ShowsAFigureSeeThroughAround(const xh::Image& screen) {
    const int last = kWindowSize - 1;
    return screen.width == kWindowSize && screen.height == kWindowSize &&
           screen.at(0, 0) == kBelowColour && screen.at(last, 0) == kBelowColour &&
           screen.at(0, last) == kBelowColour && screen.at(last, last) == kBelowColour &&
           screen.countColour(kBelowColour) < kWindowSize * kWindowSize - 1000;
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
    xh::Image first;
    ASSERT_TRUE(xh::pollUntil([&] {
        first = x().grabRoot(centred);
        return ShowsAFigureSeeThroughAround(first);
    })) << "no figure with the window below around it; stderr: "
        << floater.readStderr();
    EXPECT_TRUE(xh::pollUntil([&] {
        const xh::Image later = x().grabRoot(centred);
        return ShowsAFigureSeeThroughAround(later) && later.pixels != first.pixels;
    })) << "the figure does not move";
    EXPECT_TRUE(floater.running()) << floater.readStderr();
}

INSTANTIATE_TEST_SUITE_P(Wms, WinePackageTest, ::testing::ValuesIn(kWineWms), xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
