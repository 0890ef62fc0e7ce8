// The figure on a Wayland desktop (headless sway), drawn natively as a layer surface and
// through XWayland: where it shows, what of it shows, its frames, and its error report.
#include <regex>

#include "FrameWatch.h"
#include "SwayTest.h"
#include "xharness/Bitmap.h"
#include "xharness/PollUntil.h"

namespace floater::wltest {
namespace {

using xtest::Picture;

// The title goes into the pattern unescaped and must hold no regex characters. The closing quote
// is part of the match, so a longer name that merely begins with the title is not counted.
int windowsTitled(const std::string& tree, const std::string& title) {
    const std::regex name("\"name\": \"" + title + "\"");
    return static_cast<int>(std::distance(std::sregex_iterator(tree.begin(), tree.end(), name),
                                          std::sregex_iterator()));
}

class FigureTest : public SwayTest, public ::testing::WithParamInterface<Route> {
  protected:
    [[nodiscard]] bool needsXWayland() const override { return GetParam() == Route::XWayland; }

    // The boxes seen: through XWayland the windows titled after the program in sway's tree;
    // natively (layer surfaces, which the tree leaves out) 1 if a box is seen. A second
    // native box would lie exactly on the first: the one line on stderr tells.
    int boxesSeen() {
        if (GetParam() == Route::Native) return okButton(sway().screenshot()) ? 1 : 0;
        return windowsTitled(sway().swaymsg({"-t", "get_tree"}), "floater");
    }

    // Skips the rest of a see-through check through XWayland when the window cannot show it.
    void requireSeeThrough(xh::Process& floater) {
        // GTEST_SKIP leaves only this function, so the caller has to look at IsSkipped() and
        // return by itself. The native route is ruled out first, because xWindowHasAlpha() throws
        // when the program has no X window.
        if (GetParam() == Route::XWayland && !xWindowHasAlpha(floater)) {
            GTEST_SKIP() << "the program's X window has no 32-bit visual: under XWayland sway "
                            "shows its see-through pixels black";
        }
    }
};

TEST_P(FigureTest, ShowsOnlyTheFigureCentredAboveAnOrdinaryWindow) {
    xh::Process window = startOrdinaryWindow();
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = startFloater(GetParam());
    requireSeeThrough(floater);
    if (IsSkipped()) return;
    // The comparison covers the whole output, so the ordinary window must fill it to the edges as
    // well as show through the figure's white pixels.
    EXPECT_EQ(awaitPicture(testFigure(), centre(), kOrdinaryColour), "");
    EXPECT_EQ(floater.stop(), 0);
}

// The overlay layer lies above fullscreen windows too, as a topmost window does. (Through
// XWayland sway shows no floating window over a fullscreen one, whatever its stacking.)
TEST_F(SwayTest, NativeFigureShowsAboveAFullscreenWindow) {
    xh::Process window = startOrdinaryWindow();
    // Without criteria the command acts on the focused window, so it is sent while the ordinary
    // window is the only one.
    sway().swaymsg({"fullscreen", "enable"});
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = startFloater(Route::Native);
    EXPECT_EQ(awaitPicture(testFigure(), centre(), kOrdinaryColour), "");
    EXPECT_EQ(floater.stop(), 0);
}

// Sightings of the marker frames, read from the window's top 20 rows on screen.
class ScreenFrameWatch {
  public:
    // Only a reference to the session is kept, so the session must outlive the watch. The point is
    // the window's top left corner on the output.
    ScreenFrameWatch(const wh::SwaySession& sway, xh::Point at) : sway_(sway), at_(at) {}

    // The screenshot shows some moment between the two clock readings: by `answered` the frame had
    // appeared, and at `asked` it had not yet gone. Two samples of one frame, asked at 0 and 40 ms
    // and answered at 30 and 70 ms, leave a single sighting with the times 30 and 40.
    void sample() {
        const auto asked = xtest::Clock::now();
        const xh::Image shot = sway_.screenshot(xh::Rect{at_.x, at_.y, kWindowSize, 20});
        const auto answered = xtest::Clock::now();
        xh::Bitmap drawn(kWindowSize, kWindowSize);
        for (int y = 0; y < shot.height; ++y) {
            // Whatever differs from the background counts as drawn. See-through pixels shown black
            // would all count, which is why the test calls requireSeeThrough() first.
            for (int x = 0; x < shot.width; ++x) drawn.set(x, y, shot.at(x, y) != kBackground);
        }
        const xtest::Shown shown = xtest::decodeMarkers(drawn);
        // Only neighbouring equal samples are merged: A A B A gives the three sightings A, B, A,
        // so a return to an earlier frame stays visible to the order check.
        if (!seen_.empty() && seen_.back().shown == shown) {
            seen_.back().last = asked;
        } else {
            seen_.push_back({shown, answered, asked});
        }
    }
    [[nodiscard]] const std::vector<xtest::Sighting>& seen() const { return seen_; }

  private:
    const wh::SwaySession& sway_;
    xh::Point at_;
    std::vector<xtest::Sighting> seen_;
};

std::string describe(const std::vector<xtest::Sighting>& seen) {
    std::ostringstream out;
    for (const auto& s : seen) out << s.shown << " ";
    return out.str();
}

TEST_P(FigureTest, PlaysTheFramesInOrder) {
    xtest::writeMarkerFrames(gif());
    xh::Process floater = startFloater(GetParam());
    requireSeeThrough(floater);
    if (IsSkipped()) return;
    ScreenFrameWatch watch(sway(), centre());
    const xtest::Cycle cycle = xtest::everyFrame();
    // The predicate takes the samples itself, so the watching goes on only while the poll runs.
    const bool whole = xh::pollUntil(
        [&] {
            watch.sample();
            return xtest::sawStepsInOrder(watch.seen(), cycle, cycle.size());
        },
        20s);
    EXPECT_TRUE(whole) << describe(watch.seen());
    EXPECT_EQ(xtest::orderFault(watch.seen(), cycle), "") << describe(watch.seen());
    EXPECT_EQ(floater.stop(), 0);
}

// Counts line ends, so a last line still without its newline does not count yet.
int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every tick fails; while the one box is open the later failures are not reported again.
TEST_P(FigureTest, AMissingFrameOpensOneBox) {
    xh::Process floater = startFloater(GetParam());
    const bool opened = xh::pollUntil([&] { return boxesSeen() > 0; });
    ASSERT_TRUE(opened) << floater.readStderr();
    // Twenty ticks later still one box and one line.
    const auto until = std::chrono::steady_clock::now() + 1400ms;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_EQ(boxesSeen(), 1);
    }
    const std::string err = floater.readStderr();
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_EQ(err.rfind("floater: Cannot open file \"", 0), 0U) << err;
    EXPECT_EQ(floater.stop(), 0);
}

TEST_P(FigureTest, AClickOnOkClosesTheBoxAndTheNextFailureOpensAnother) {
    xh::Process floater = startFloater(GetParam());
    std::optional<xh::Rect> button;
    ASSERT_TRUE(xh::pollUntil([&] { return (button = okButton(sway().screenshot())).has_value(); }))
        << floater.readStderr();
    ASSERT_EQ(lines(floater.readStderr()), 1);
    const xh::Point centre = button->centre();
    sway().probe({"drag", std::to_string(centre.x), std::to_string(centre.y), "0", "0", "1"});
    EXPECT_TRUE(xh::pollUntil([&] { return lines(floater.readStderr()) == 2; }))
        << floater.readStderr();
    EXPECT_TRUE(xh::pollUntil([&] { return boxesSeen() == 1; }));
    EXPECT_EQ(floater.stop(), 0);
}

struct OkKey {
    const char* name;
    int code;  // evdev
};

// Lets GoogleTest print the parameter by its name in its messages.
std::ostream& operator<<(std::ostream& out, const OkKey& key) { return out << key.name; }

class BoxKeyTest : public SwayTest, public ::testing::WithParamInterface<OkKey> {};

TEST_P(BoxKeyTest, TheKeyClosesTheNativeBoxAndTheNextFailureOpensAnother) {
    xh::Process floater = startFloater(Route::Native);
    ASSERT_TRUE(xh::pollUntil([&] { return okButton(sway().screenshot()).has_value(); }))
        << floater.readStderr();
    ASSERT_EQ(lines(floater.readStderr()), 1);
    // No click precedes the key, so the box must have the keyboard focus on its own.
    sway().probe({"key", std::to_string(GetParam().code)});
    EXPECT_TRUE(xh::pollUntil([&] { return lines(floater.readStderr()) == 2; }))
        << floater.readStderr();
    EXPECT_EQ(floater.stop(), 0);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, BoxKeyTest,
                         ::testing::Values(OkKey{"Enter", 28}, OkKey{"KeypadEnter", 96},
                                           OkKey{"Space", 57}, OkKey{"Escape", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wayland has no primary display: the output the compositor puts the figure on stands for
// it, here the focused one of two, which is not the first one announced.
TEST_F(SwayTest, NativeFigureIsCentredOnTheOutputTheCompositorChose) {
    sway().swaymsg({"create_output"});
    sway().swaymsg({"output", "HEADLESS-2", "mode", "640x480", "position", "800", "0"});
    // The focus has to move before the program starts, as the output is chosen when its surface
    // appears.
    sway().swaymsg({"focus", "output", "HEADLESS-2"});
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = startFloater(Route::Native);
    const xh::Rect second{800, 0, 640, 480};
    std::string mismatch;
    xh::pollUntil([&] {
        // The screenshot of the second output has its own origin, so its offset of 800 is left
        // out: the figure is expected at (220, 140).
        mismatch = pictureMismatch(sway().screenshot(second), testFigure(),
                                   {(640 - kWindowSize) / 2, (480 - kWindowSize) / 2}, kBackground);
        return mismatch.empty();
    });
    EXPECT_EQ(mismatch, "");
    EXPECT_EQ(floater.stop(), 0);
}

// Looks in the kernel's list of files mapped into the process, so the program must still be
// running.
bool mapsFontLibraries(const xh::Process& floater) {
    const std::string maps = xh::readFile("/proc/" + std::to_string(floater.pid()) + "/maps");
    return maps.find("libfontconfig.so") != std::string::npos ||
           maps.find("libfreetype.so") != std::string::npos;
}

// fontconfig and FreeType come with the first box, not before.
TEST_F(SwayTest, NativeProgramMapsTheBoxsFontLibrariesOnlyOnceABoxOpens) {
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = startFloater(Route::Native);
    // Waiting for the figure first makes the next check speak of a program that has finished
    // starting and is drawing.
    ASSERT_EQ(awaitPicture(testFigure(), centre(), kBackground), "");
    EXPECT_FALSE(mapsFontLibraries(floater));
    // Takes the frames away under the running program, so that the next one it opens fails and
    // brings up the box.
    std::filesystem::remove_all(gif());
    EXPECT_TRUE(xh::pollUntil([&] { return okButton(sway().screenshot()).has_value(); }))
        << floater.readStderr();
    EXPECT_TRUE(mapsFontLibraries(floater));
    EXPECT_EQ(floater.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, FigureTest, ::testing::Values(Route::Native, Route::XWayland),
                         [](const auto& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

}  // namespace
}  // namespace floater::wltest
