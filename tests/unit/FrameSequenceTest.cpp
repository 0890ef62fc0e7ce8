#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameSequence.h"
#include "core/Placement.h"

namespace floater::core {
namespace {

struct Advance {
    std::int32_t from;
    std::int32_t to;
    const char* path;
};

std::string PathAfter(std::int32_t index) {
    std::string text;
    std::string path;
    FrameNumberText(NextFrameIndex(index), text);
    FramePath(text, path);
    return path;
}

TEST(FrameSequence, AdvanceTable) {
    const std::vector<Advance> cases = {
        {0, 1, "gif\\1.bmp"},     // the value before the window exists
        {1, 2, "gif\\2.bmp"},     // first tick after the reset
        {7, 8, "gif\\8.bmp"},     // single digit, never padded
        {9, 10, "gif\\10.bmp"},   // first two-digit number
        {19, 20, "gif\\20.bmp"},  // last frame
        {20, 1, "gif\\1.bmp"},    // wrap
        {21, 1, "gif\\1.bmp"},    // anything above the range wraps too
        {INT32_MAX, 1, "gif\\1.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextFrameIndex(c.from), c.to) << "from " << c.from;
        EXPECT_EQ(PathAfter(c.from), c.path) << "from " << c.from;
    }
}

TEST(FrameSequence, TwentyTicksFromResetVisitEveryFrameEndingWithOne) {
    std::int32_t index = FirstFrame;
    std::vector<std::int32_t> shown;
    for (int tick = 0; tick < FrameCount; ++tick) {
        index = NextFrameIndex(index);
        shown.push_back(index);
    }
    std::vector<std::int32_t> expected;
    for (std::int32_t n = 2; n <= FrameCount; ++n) expected.push_back(n);
    expected.push_back(1);
    EXPECT_EQ(shown, expected);
}

TEST(FirstPlacement, CentresOnPrimaryAndNeverCrossesDesktopEdge) {
    struct Case {
        Rect primary;
        Point expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 800, 600}, {300, 200}},
        {{0, 0, 801, 601}, {300, 200}},  // fraction dropped
        {{0, 0, 160, 120}, {0, 0}},      // smaller than the window: pinned to the edge
        {{0, 0, 199, 199}, {0, 0}},
        {{1920, 0, 1280, 1024}, {2460, 412}},  // primary right of another monitor
        {{1920, 0, 160, 120}, {1900, 0}},      // only the desktop edge limits, not the monitor's
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstPlacement(c.primary, 200, 200, {0, 0}), c.expected)
            << c.primary.x << "," << c.primary.y << " " << c.primary.width << "x"
            << c.primary.height;
    }
}

}  // namespace
}  // namespace floater::core
