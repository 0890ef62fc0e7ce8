#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ChangedArea.h"

namespace floater::core {
namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;

struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changedPixels;  // (x, y)
    Area expected;
};

TEST(ChangedArea, BoundsEveryChangedPixel) {
    const std::vector<Case> cases = {
        {"nothing changed", {}, {}},
        {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
        {"corners", {{0, 0}, {6, 4}}, {0, 0, 7, 5}},
        {"a later row reaches further left and right", {{3, 1}, {1, 3}, {5, 3}}, {1, 1, 5, 3}},
        {"a later row inside the span found", {{1, 1}, {5, 1}, {3, 2}}, {1, 1, 5, 2}},
        {"last column only", {{6, 0}, {6, 3}}, {6, 0, 1, 4}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> before(kWidth * kHeight, 0xFFFFFF);
        std::vector<std::uint32_t> after = before;
        for (auto [x, y] : c.changedPixels)
            after[static_cast<std::size_t>(y * kWidth + x)] = 0x123456;
        EXPECT_EQ(ChangedArea(before, after, kWidth, kHeight), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace floater::core
