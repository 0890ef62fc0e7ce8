// With no file descriptor left, no frame opens and no report box can open either: each
// failure goes to standard error once, not on every tick, and once more after a tick has
// gone through again.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <string>

#include "ProcessStats.h"
#include "ReportBoxes.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

// The standard streams, the X connection and the signal watch: nothing more opens.
constexpr rlim_t kTooFewDescriptors = 5;
constexpr rlim_t kEnoughDescriptors = 256;

std::map<std::string, int> countLines(const std::string& text) {
    std::map<std::string, int> counts;
    for (const std::string& line : textLines(text)) ++counts[line];
    return counts;
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every line `times` times, and as many distinct lines as there are frames.
bool eachFrameWritten(const std::string& text, int times) {
    const std::map<std::string, int> counts = countLines(text);
    return static_cast<int>(counts.size()) == kFrameCount &&
           std::all_of(counts.begin(), counts.end(),
                       [times](const auto& entry) { return entry.second == times; });
}

bool setOpenFileLimit(pid_t pid, rlim_t soft) {
    rlimit limit{};
    if (prlimit(pid, RLIMIT_NOFILE, nullptr, &limit) != 0) return false;
    limit.rlim_cur = soft;
    return prlimit(pid, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

class UnshownReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Picture frame(kWindowSize, kWindowSize);
        frame.fill(0, 0, 50, 50, 0x000000);
        writeEveryFrame(desktop_.runDir() / "gif", frame);
    }

    // Waits until the program has slept `count` more times: a wait of its loop each tick.
    bool sleptMore(pid_t pid, long count) {
        const std::optional<long> start = voluntarySwitches(pid);
        return start && xh::pollUntil([&] { return voluntarySwitches(pid) >= *start + count; });
    }

    bool framesShown(Window window) {
        const std::optional<xh::Bitmap> shape = desktop_.x().shapeRegion(window, ShapeBounding);
        return shape && shape->at(10, 10);
    }

    xh::XDesktop desktop_{xh::TestDisplayOptions{.wm = xh::WmKind::NoWm}};
};

TEST_F(UnshownReportTest, EachFailureIsWrittenOnceUntilATickGoesThroughAgain) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers check memory through a pipe of their own (UBSan's vptr check among
    // them): in a program with no descriptor left they report faults that are not there.
    GTEST_SKIP() << "a sanitized program needs descriptors of its own";
#endif
    xh::Process& p = desktop_.start(
        {"sh", "-c", "ulimit -Sn " + std::to_string(kTooFewDescriptors) + " && exec \"$0\"",
         floaterBinary()});
    const std::optional<Window> window = desktop_.awaitWindowOf(p);
    ASSERT_TRUE(window) << p.readStderr();

    ASSERT_TRUE(xh::pollUntil([&] { return eachFrameWritten(p.readStderr(), 1); }))
        << p.readStderr();
    ASSERT_TRUE(sleptMore(p.pid(), 2L * kFrameCount));
    EXPECT_EQ(lineCount(p.readStderr()), kFrameCount) << p.readStderr();

    ASSERT_TRUE(setOpenFileLimit(p.pid(), kEnoughDescriptors));
    ASSERT_TRUE(xh::pollUntil([&] { return framesShown(*window); }));
    ASSERT_TRUE(setOpenFileLimit(p.pid(), kTooFewDescriptors));

    ASSERT_TRUE(xh::pollUntil([&] { return eachFrameWritten(p.readStderr(), 2); }))
        << p.readStderr();
    ASSERT_TRUE(sleptMore(p.pid(), 2L * kFrameCount));
    EXPECT_EQ(lineCount(p.readStderr()), 2 * kFrameCount) << p.readStderr();
}

}  // namespace
}  // namespace floater::xtest
