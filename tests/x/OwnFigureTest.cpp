// Figures made with floater-frames, played by floater: a transparent animated GIF shows in
// its own colours, white eyes included, with the desktop around it (no square, no fringe);
// and the installed launcher's Path= plays the installed demo.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "frames/FramesRun.h"
#include "frames/InputPictures.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

namespace fs = std::filesystem;
using testing::GifFrame;
using testing::Rgb8;

constexpr std::uint32_t kBelowColour = 0x2E8B57;
constexpr std::uint32_t kSeeThrough = 0xFFFFFF;

// 100 x 80: a red body with pure-white eyes on a transparent background, twice; the first
// frame is cleared to transparent before the second is drawn.
void WriteGhostGif(const fs::path& path) {
    const std::vector<Rgb8> palette{{0, 0, 0}, {200, 30, 40}, {255, 255, 255}};
    std::vector<std::uint8_t> ghost(100 * 80, 0);
    for (int y = 10; y < 70; ++y) {
        for (int x = 20; x < 80; ++x) {
            const bool eye = y >= 25 && y < 35 && ((x >= 32 && x < 42) || (x >= 58 && x < 68));
            ghost[static_cast<std::size_t>(y) * 100 + x] = eye ? 2 : 1;
        }
    }
    testing::WriteGif(
        path, 100, 80, palette,
        {GifFrame{0, 0, 100, 80, ghost, 2, 10, 0}, GifFrame{0, 0, 100, 80, ghost, 1, 10, 0}});
}

std::string Hex(std::uint32_t colour) {
    std::ostringstream out;
    out << std::hex << std::setw(6) << std::setfill('0') << colour;
    return out.str();
}

// "" when the screen shows the frame's non-white pixels and the window below elsewhere.
std::string ScreenDifference(const xh::Image& screen, const testing::WindowPixels& frame) {
    if (screen.width != kWindowSize || screen.height != kWindowSize) return "not wholly on screen";
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            const std::uint32_t pixel = frame[static_cast<std::size_t>(y) * kWindowSize + x];
            const std::uint32_t want = pixel == kSeeThrough ? kBelowColour : pixel;
            if (screen.at(x, y) == want || wrong++ > 0) continue;
            first << "(" << x << ", " << y << ") " << Hex(screen.at(x, y)) << " instead of "
                  << Hex(want);
        }
    }
    if (wrong == 0) return "";
    return std::to_string(wrong) + " pixels differ, the first " + first.str();
}

class OwnFigureTest : public xh::WmTest {
  protected:
    // A plain window under the program's window and 20 px around it.
    void putWindowBelow(Window window) {
        const xh::Rect a = windowArea(x(), window);
        xh::TestWindow& below = desktop().createWindow(
            {{a.x - 20, a.y - 20, a.width + 40, a.height + 40}, kBelowColour, "below"});
        below.map();
        EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(window, below.id()); }));
    }
};

TEST_P(OwnFigureTest, ATransparentGifPlaysSeeThroughAroundTheFigure) {
    WriteGhostGif(desktop().runDir() / "ghost.gif");
    const testing::FramesRun run = testing::RunFloaterFrames(desktop().runDir(), {"ghost.gif"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const testing::WindowPixels frame = testing::ReadWrittenFrames(desktop().runDir()).front();
    ASSERT_EQ(frame[100 * kWindowSize + 100], 0xC81E28U);  // the body, centred
    ASSERT_EQ(frame[85 * kWindowSize + 85], 0xFEFEFEU);    // an eye

    const Floater f = startFloater(desktop());
    putWindowBelow(f.window);
    std::string difference;
    EXPECT_TRUE(xh::pollUntil([&] {
        difference = ScreenDifference(x().grabRoot(windowArea(x(), f.window)), frame);
        return difference.empty();
    })) << difference;
}

// The launcher as installed: Exec= run in Path=, from the prefix the build installed into.
struct Launcher {
    std::string exec;
    fs::path path;
};

Launcher ReadLauncher(const fs::path& file) {
    std::ifstream in(file);
    Launcher launcher;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Exec=", 0) == 0) launcher.exec = line.substr(5);
        if (line.rfind("Path=", 0) == 0) launcher.path = line.substr(5);
    }
    return launcher;
}

TEST_P(OwnFigureTest, TheInstalledLauncherPlaysTheInstalledDemo) {
    const fs::path prefix = FLOATER_TEST_INSTALL_PREFIX;
    const Launcher launcher = ReadLauncher(prefix / "share/applications/floater.desktop");
    ASSERT_EQ(launcher.exec, "floater");
    ASSERT_EQ(launcher.path, prefix / "share/floater/demo");
    xh::Process process =
        desktop().display().start({(prefix / "bin" / launcher.exec).string()}, launcher.path);
    const std::optional<Window> window = desktop().awaitWindowOf(process);
    ASSERT_TRUE(window) << process.readStderr();
    putWindowBelow(*window);
    // The demo's figure shows in the middle; its corners are see-through.
    EXPECT_TRUE(xh::pollUntil([&] {
        const xh::Image screen = x().grabRoot(windowArea(x(), *window));
        return screen.width == kWindowSize && screen.at(0, 0) == kBelowColour &&
               screen.at(kWindowSize - 1, kWindowSize - 1) == kBelowColour &&
               screen.countColour(kBelowColour) < kWindowSize * kWindowSize - 1000;
    }));
}

INSTANTIATE_TEST_SUITE_P(Wms, OwnFigureTest,
                         ::testing::Values(xh::WmKind::NoWm, xh::WmKind::OpenboxWithCompositor),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
