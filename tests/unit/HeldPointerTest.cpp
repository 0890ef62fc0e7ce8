// The held pointer follows relative motion as the compositor moves the cursor: by each
// delta, fractions kept, stopped at the area's edges and moving back from there at once.
#include <gtest/gtest.h>

#include <vector>

#include "core/HeldPointer.h"

namespace floater::core {
namespace {

constexpr Rect kOutput{0, 0, 800, 600};

struct Motion {
    double dx;
    double dy;
};

struct Case {
    const char* name;
    double startX;
    double startY;
    std::vector<Motion> motions;
    Point expected;
};

class HeldPointerTest : public ::testing::TestWithParam<Case> {};

TEST_P(HeldPointerTest, EndsWhereTheCursorWould) {
    const Case& c = GetParam();
    HeldPointer pointer;
    pointer.Start(c.startX, c.startY, kOutput);
    for (const Motion& m : c.motions) pointer.Move(m.dx, m.dy);
    EXPECT_EQ(pointer.Position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, HeldPointerTest,
    ::testing::Values(Case{"StaysWithoutMotion", 350.5, 240.5, {}, {350, 240}},
                      Case{"AddsEveryDelta", 350.5, 240.5, {{10, 5}, {10, 5}, {-3, 0}}, {367, 250}},
                      Case{"KeepsFractions", 10.5, 10.5, {{0.25, 0.25}, {0.25, 0.25}}, {11, 11}},
                      Case{"StopsAtTheLastPixel", 790.5, 590.5, {{50, 50}}, {799, 599}},
                      Case{"MovesBackFromTheEdgeAtOnce", 5.5, 5.5, {{-100, -100}, {3, 4}}, {3, 4}},
                      Case{"StartsInside", -20, 700, {}, {0, 599}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::core
