// floater.exe under Wine playing marker frames (TestFrames.h), told apart by the window's
// SHAPE region: their order and pace, and a missing frame reported in one system message
// box titled after the executable while the figure plays on.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "FrameWatch.h"
#include "TestFrames.h"
#include "WineDesktop.h"
#include "xharness/PollUntil.h"

namespace floater::winetest {
namespace {

using namespace floater::xtest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kWatchTimeout = 30s;

class WineFramesTest : public xh::WmTest {
  protected:
    fs::path gif() { return desktop().runDir() / "gif"; }

    // Samples until `goal` holds; fails when it never does or a step breaks `cycle`.
    ::testing::AssertionResult watchUntil(FrameWatch& watch, const Cycle& cycle,
                                          const std::function<bool()>& goal) {
        std::string fault;
        const bool reached = xh::pollUntil(
            [&] {
                watch.sample();
                fault = orderFault(watch.seen(), cycle);
                return !fault.empty() || goal();
            },
            kWatchTimeout);
        if (reached && fault.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (fault.empty() ? "never got there" : fault) << "; seen: " << watch.describe();
    }

    // The program's viewable windows other than the figure: its message boxes.
    std::vector<Window> boxesOf(const Floater& f) {
        std::vector<Window> boxes;
        for (const Window w : x().findWindowsByPid(f.process.pid())) {
            if (w != f.window && x().isViewable(w)) boxes.push_back(w);
        }
        return boxes;
    }
};

// The first sighting of each frame after `from` is one tick after the one before; over a
// full turn the watch cannot miss that the pace is faster than one frame each 70 ms.
Clock::duration turnTime(const std::vector<Sighting>& seen, std::size_t from) {
    for (std::size_t i = from + 1; i < seen.size(); ++i) {
        if (seen[i].shown.frame == seen[from].shown.frame) return seen[i].first - seen[from].first;
    }
    return Clock::duration::zero();
}

// Wine maps the window before it gives it the colour key's region: until the first frame
// its shape is not yet the picture's, so the watch starts at the first frame.
::testing::AssertionResult awaitFirstFrame(const xh::XClient& x, Window window) {
    FrameWatch first(x, window);
    if (xh::pollUntil([&] { return first.sample().frame > 0; }, 10s)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no frame shown: " << first.describe();
}

TEST_P(WineFramesTest, PlayTwoToTwentyThenOneAtOneFrameEach70Milliseconds) {
    writeMarkerFrames(gif());
    const Floater f = startFloater(desktop());
    ASSERT_TRUE(awaitFirstFrame(x(), f.window));
    FrameWatch watch(x(), f.window);
    const Cycle cycle = everyFrame();
    ASSERT_TRUE(watchUntil(watch, cycle,
                           [&] { return sawStepsInOrder(watch.seen(), cycle, cycle.size(), 2); }));
    const auto& seen = watch.seen();
    const auto first = std::find_if(seen.begin(), seen.end(),
                                    [](const Sighting& s) { return s.shown.frame == 2; });
    ASSERT_NE(first, seen.end());
    const auto turn = turnTime(seen, static_cast<std::size_t>(first - seen.begin()));
    EXPECT_GE(turn, 20 * 70ms * 9 / 10)
        << "a turn of 20 frames came too fast: " << watch.describe();
}

// The box is the system's: Wine draws it, so its text is not read here; the report's line
// on standard error gives the text (the system's reason is Wine's own wording).
TEST_P(WineFramesTest, AMissingFrameOpensOneBoxTitledAfterTheProgramAndThePlayGoesOn) {
    writeMarkerFrames(gif());
    fs::remove(framePath(gif(), 3));
    const Floater f = startFloater(desktop());
    std::vector<Window> boxes;
    ASSERT_TRUE(xh::pollUntil([&] { return !(boxes = boxesOf(f)).empty(); }, 20s))
        << "no box opened; stderr: " << f.process.readStderr();
    const auto name = x().property(boxes.front(), "_NET_WM_NAME");
    EXPECT_TRUE(name && name->bytes == "floater") << (name ? name->bytes : "no name");

    // Two more turns, frame 3 failing in each: the figure plays, and the box stays the one.
    FrameWatch watch(x(), f.window);
    const Cycle cycle = withFrameThree(std::nullopt);
    EXPECT_TRUE(watchUntil(watch, cycle, [&] {
        EXPECT_EQ(boxesOf(f).size(), 1U) << "boxes piled up";
        return sawStepsInOrder(watch.seen(), cycle, 2 * cycle.size());
    }));
    const std::string err = f.process.readStderr();
    EXPECT_NE(err.find("floater: Cannot open file \""), std::string::npos) << err;
    EXPECT_NE(err.find("\\gif\\3.bmp\". "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "reported more than once: " << err;
}

// Marker frames with the odd ones from 3 to 19 missing: every other tick fails, and the
// figure shows the frames between, by which the ticks are counted. The failing ticks keep
// the frame before on screen.
Cycle writeOddFramesMissing(const fs::path& gif) {
    writeMarkerFrames(gif);
    Cycle cycle = everyFrame();
    for (int frame = 3; frame < kFrameCount; frame += 2) {
        fs::remove(framePath(gif, frame));
        cycle.erase(std::find(cycle.begin(), cycle.end(), frame));
    }
    return cycle;
}

// The system box runs its own loop, in which the ticks go on; while it is open their
// failures are not reported again. Once it is dismissed (Enter, its default button) the
// next failure opens the next box.
TEST_P(WineFramesTest, WhileTicksFailOneBoxIsOpenAtATime) {
    const Cycle cycle = writeOddFramesMissing(gif());
    const Floater f = startFloater(desktop());
    std::vector<Window> boxes;
    ASSERT_TRUE(xh::pollUntil([&] { return !(boxes = boxesOf(f)).empty(); }, 20s))
        << "no box opened; stderr: " << f.process.readStderr();
    const Window first = boxes.front();
    // Three turns of the figure, 27 failing ticks among them: the box stays the one.
    FrameWatch watch(x(), f.window);
    bool alone = true;
    EXPECT_TRUE(watchUntil(watch, cycle, [&] {
        alone = boxesOf(f) == std::vector<Window>{first};
        return !alone || sawStepsInOrder(watch.seen(), cycle, 3 * cycle.size());
    }));
    EXPECT_TRUE(alone) << "boxes piled up: " << boxesOf(f).size();
    const std::string err = f.process.readStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "reported while open: " << err;

    // The box is active; a window manager's focus or none, Wine gives it the keys.
    EXPECT_TRUE(xh::pollUntil(
        [&] {
            pressKeys(x(), {XK_Return});
            return xh::pollUntil(
                [&] {
                    boxes = boxesOf(f);
                    return boxes.size() == 1 && boxes.front() != first;
                },
                500ms);
        },
        20s))
        << "no second box after the first was dismissed; boxes: " << boxesOf(f).size();
    EXPECT_TRUE(f.process.running());
}

// The system box is modal to the figure: the figure is disabled while it is open, and Wine
// (like Windows, which sends a disabled window no Alt+F4) ignores a close request to it. On
// Linux the program's own box lets the close through.
TEST_P(WineFramesTest, WhileTheBoxIsOpenTheFigureIgnoresACloseRequest) {
    writeMarkerFrames(gif());
    fs::remove(framePath(gif(), 3));
    const Floater f = startFloater(desktop());
    ASSERT_TRUE(xh::pollUntil([&] { return !boxesOf(f).empty(); }, 20s))
        << "no box opened; stderr: " << f.process.readStderr();
    if (GetParam() == xh::WmKind::Openbox) {
        x().requestClose(f.window);
    } else {
        sendDeleteWindow(x(), f.window);
    }
    // Two turns of the figure: a close that went through would end the program in them.
    FrameWatch watch(x(), f.window);
    const Cycle cycle = withFrameThree(std::nullopt);
    EXPECT_TRUE(watchUntil(watch, cycle, [&] {
        return !f.process.running() || sawStepsInOrder(watch.seen(), cycle, 2 * cycle.size());
    }));
    EXPECT_TRUE(f.process.running()) << "closed under the open box";
    EXPECT_EQ(boxesOf(f).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Wms, WineFramesTest, ::testing::ValuesIn(kWineWms), xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
