// A minute of play while the frame files change under the program the ways files in a
// shared folder do (see FrameRewriter.h): it must stay alive, keep changing its picture,
// hold no more files or memory than at the start, and show one report box at a time.
#include <gmock/gmock.h>

#include <filesystem>

#include "Figures.h"
#include "Floater.h"
#include "FrameRewriter.h"
#include "ProgramWatch.h"
#include "ReportBoxes.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

using namespace std::chrono_literals;

constexpr auto kPlayFor = 60s;
constexpr auto kSettleFor = 30s;     // until the first report box has come and gone
constexpr auto kLongestStill = 5s;   // the picture changes at least this often
constexpr auto kResidentSpan = 10s;  // first and last stretches compared
constexpr long kMostResidentGrowthKiB = 2048;
constexpr std::uint32_t kSeed = 0x5EED;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;  // ASan keeps freed memory resident for a while
#else
constexpr bool kResidentMemoryTells = true;
#endif

long long milliseconds(WatchClock::duration span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

// Frame n in form n mod the number of forms: every form is read in the first round, the
// largest file among them.
void writeFramesOfEveryForm(const std::filesystem::path& gif) {
    writeFrames(gif, [](int n) {
        const auto forms = frameForms();
        return frameFile(n, forms[static_cast<std::size_t>(n) % forms.size()]);
    });
}

// Until the first report box has come and gone, so that fonts and the like it needs once
// are in place before files and memory are counted. False when that never happens.
bool settle(BoxWatch& boxes, xh::Process& program) {
    return xh::pollUntil(
               [&] {
                   boxes.look(WatchClock::now());
                   return (boxes.opened() > 0 && !boxes.open()) || !program.running();
               },
               kSettleFor) &&
           program.running();
}

// Looks at everything again and again for kPlayFor; false when the program ended.
bool play(xh::Process& program, BoxWatch& boxes, ShapeWatch& shape, ResourceWatch& resources,
          WatchClock::time_point start) {
    bool alive = true;
    xh::pollUntil(
        [&] {
            const auto now = WatchClock::now();
            if (!(alive = program.running())) return true;
            boxes.look(now);
            shape.look(now);
            resources.look(now);
            return now - start >= kPlayFor;
        },
        kPlayFor + kSettleFor);
    return alive;
}

// The figures of the run, in the test's XML report.
void record(const FrameRewriter& rewriter, const BoxWatch& boxes, const ShapeWatch& shape,
            const ResourceWatch& resources) {
    const auto put = [](const char* key, const std::string& value) {
        ::testing::Test::RecordProperty(key, value);
    };
    put("rewriter_changes", std::to_string(rewriter.changes()));
    put("boxes_opened", std::to_string(boxes.opened()));
    put("longest_still_ms", std::to_string(milliseconds(shape.longestStill())));
    put("fds", std::to_string(resources.fewestFds()) + ".." + std::to_string(resources.mostFds()) +
                   " around " + std::to_string(resources.baselineFds()));
    put("resident_growth_kib", std::to_string(resources.residentGrowthKiB(kResidentSpan)));
}

class ChangingFramesTest : public xh::WmTest {};

TEST_P(ChangingFramesTest, KeepsPlayingWhileItsFramesAreRewritten) {
    const std::filesystem::path gif = desktop().runDir() / "gif";
    writeFramesOfEveryForm(gif);
    const Floater f = startFloater(desktop());
    BoxWatch boxes(x(), f.process.pid());
    const FrameRewriter rewriter(gif, kSeed);
    SCOPED_TRACE("rewriter seed " + std::to_string(kSeed));
    ASSERT_TRUE(settle(boxes, f.process))
        << "no report box came and went; stderr: " << f.process.readStderr();

    const auto start = WatchClock::now();
    ShapeWatch shape(x(), f.window, start);
    ResourceWatch resources(f.process.pid());
    const bool alive = play(f.process, boxes, shape, resources, start);
    record(rewriter, boxes, shape, resources);
    const std::string err = f.process.readStderr();
    ASSERT_TRUE(alive) << "ended with code " << f.process.waitExit(0ms).value_or(-1)
                       << "; stderr: " << err;
    EXPECT_EQ(rewriter.trouble(), "");
    EXPECT_EQ(boxes.mostAtOnce(), 1U);
    EXPECT_LT(shape.longestStill(), kLongestStill)
        << milliseconds(shape.longestStill()) << " ms without a change of shape";
    EXPECT_GE(resources.fewestFds(), resources.baselineFds() - 1);
    EXPECT_LE(resources.mostFds(), resources.baselineFds() + 1);
    if (kResidentMemoryTells) {
        EXPECT_LT(resources.residentGrowthKiB(kResidentSpan), kMostResidentGrowthKiB);
    }

    // One line per report, each of them the program's; none while a box was open.
    const std::vector<std::string> reports = textLines(err);
    EXPECT_GE(boxes.opened(), 2U) << "no report after a box was dismissed";
    EXPECT_THAT(reports.size(),
                ::testing::AllOf(::testing::Ge(boxes.opened()), ::testing::Le(boxes.opened() + 1)))
        << err;
    EXPECT_THAT(reports, ::testing::Each(::testing::StartsWith("floater: "))) << err;
}

INSTANTIATE_TEST_SUITE_P(Openbox, ChangingFramesTest, ::testing::Values(xh::WmKind::Openbox),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
