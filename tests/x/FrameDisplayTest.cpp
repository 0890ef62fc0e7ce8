// The frames as they play: their order whatever the case of their names, what a frame that
// fails to load leaves on screen, and a frame file replaced while the program runs. Each
// frame is a marker frame (TestFrames.h), told apart by its SHAPE region alone.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <filesystem>
#include <functional>
#include <string>

#include "FrameWatch.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

namespace fs = std::filesystem;
using floater::testing::Bytes;
using namespace std::chrono_literals;

// Room for many turns of 20 frames, should the watch miss a step now and then.
constexpr auto kWatchTimeout = 20s;

struct BadFrame {
    const char* what;
    std::optional<Bytes> file;  // nullopt: there is none
    std::string report;         // after "floater: "; "" for none, "<path>" for the file's
};

class FramePlayTest : public xh::WmTest {
  protected:
    fs::path gif() { return desktop().runDir() / "gif"; }

    void writeFramesWithBadThree(const BadFrame& bad);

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
};

struct Naming {
    const char* folder;
    const char* extension;
};

// A full turn seen step by step: 2, 3, ..., 20, 1 and on to where it began.
TEST_P(FramePlayTest, FramesPlayInTurnFromTwoToTwentyThenOneWhateverTheCaseOfTheirNames) {
    for (const Naming n : {Naming{"gif", "bmp"}, Naming{"GIF", "BMP"}, Naming{"gIf", "Bmp"}}) {
        SCOPED_TRACE(std::string(n.folder) + "/N." + n.extension);
        const fs::path folder = desktop().runDir() / n.folder;
        writeMarkerFrames(folder, n.extension);
        const Floater f = startFloater(desktop());
        FrameWatch watch(x(), f.window);
        const Cycle cycle = everyFrame();
        EXPECT_TRUE(watchUntil(watch, cycle,
                               [&] { return sawStepsInOrder(watch.seen(), cycle, cycle.size()); }));
        f.process.stop();
        fs::remove_all(folder);
    }
}

void FramePlayTest::writeFramesWithBadThree(const BadFrame& bad) {
    writeMarkerFrames(gif());
    if (bad.file) {
        writeFile(framePath(gif(), 3), *bad.file);
    } else {
        fs::remove(framePath(gif(), 3));
    }
}

std::vector<BadFrame> badFrames() {
    const Bytes valid = bmpOf(markerFrame(3));
    const std::string text = "frame three, written as text\n";
    return {
        {"missing", std::nullopt, "Cannot open file \"<path>\". No such file or directory."},
        {"text", Bytes(text.begin(), text.end()), "Bitmap image is not valid."},
        {"cut off in its pixels", floater::testing::Truncated(valid, valid.size() / 2),
         "Stream read error."},
        {"zero-length", Bytes{}, ""},
    };
}

// The stderr line for frame 3 in `gif`.
std::string expectedReport(const BadFrame& bad, const fs::path& gif) {
    if (bad.report.empty()) return "";
    std::string text = bad.report;
    const auto at = text.find("<path>");
    if (at != std::string::npos) text.replace(at, 6, (fs::canonical(gif) / "3.bmp").string());
    return "floater: " + text + "\n";
}

// The report is written in the tick of frame 3, once the first tick has shown frame 2: the
// sighting taken right after the report was read shows 2 (or already 4), and none before it
// shows another frame.
void expectOnlyFrameTwoUpTo(const FrameWatch& watch, std::size_t reportSeenAt) {
    const int atReport = watch.seen()[reportSeenAt].shown.frame;
    EXPECT_TRUE(atReport == 2 || atReport == 4)
        << "on screen once the report was out: " << watch.describe();
    for (std::size_t i = 0; i < reportSeenAt; ++i) {
        const int frame = watch.seen()[i].shown.frame;
        EXPECT_TRUE(frame == kNothing || frame == 2) << "before the report: " << watch.describe();
    }
}

// Frame 3 is bad, the others are fine. A frame that fails to load leaves frame 2 on screen
// and is reported; a zero-length one shows nothing for its tick. Frame 4 follows either way.
TEST_P(FramePlayTest, FrameThatFailsKeepsThePreviousOneAndAnEmptyOneShowsNothing) {
    for (const BadFrame& bad : badFrames()) {
        SCOPED_TRACE(bad.what);
        writeFramesWithBadThree(bad);
        const bool reported = !bad.report.empty();
        const Cycle cycle = withFrameThree(reported ? std::nullopt : std::optional<int>(kNothing));
        const Floater f = startFloater(desktop());
        FrameWatch watch(x(), f.window);
        std::optional<std::size_t> reportSeenAt;
        EXPECT_TRUE(watchUntil(watch, cycle, [&] {
            // stderr first, then the region: the sighting is no older than the report.
            if (reported && !reportSeenAt && !f.process.readStderr().empty()) {
                watch.sample();
                reportSeenAt = watch.seen().size() - 1;
            }
            return (reportSeenAt || !reported) &&
                   sawStepsInOrder(watch.seen(), cycle, reported ? 1 : 2, 2);
        }));
        EXPECT_EQ(f.process.readStderr(), expectedReport(bad, gif()));
        if (reportSeenAt) expectOnlyFrameTwoUpTo(watch, *reportSeenAt);
        f.process.stop();
    }
}

// Not kept from an earlier turn: frame 5 renamed over on disk while frame 5 shows is the
// new picture the next time round.
TEST_P(FramePlayTest, FrameReplacedOnDiskShowsFromItsNextTurn) {
    writeMarkerFrames(gif());
    const Floater f = startFloater(desktop());
    FrameWatch watch(x(), f.window);
    const Cycle cycle = everyFrame();
    ASSERT_TRUE(watchUntil(watch, cycle, [&] { return watch.seen().back().shown == Shown{5}; }));
    replaceFile(framePath(gif(), 5), bmpOf(markerFrame(5, true)));
    const std::size_t replacedAt = watch.seen().size() - 1;

    // The next sighting of frame 5 is of its next turn.
    const auto fiveAgain = [&] {
        const auto& seen = watch.seen();
        for (std::size_t i = replacedAt + 1; i < seen.size(); ++i) {
            if (seen[i].shown.frame == 5) return std::optional<Shown>(seen[i].shown);
        }
        return std::optional<Shown>();
    };
    ASSERT_TRUE(watchUntil(watch, cycle, [&] { return fiveAgain().has_value(); }));
    EXPECT_EQ(fiveAgain(), (Shown{5, true})) << "since the rename: " << watch.describe(replacedAt);
}

INSTANTIATE_TEST_SUITE_P(NoWm, FramePlayTest, ::testing::Values(xh::WmKind::NoWm),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
