/*
 * Checks Union one table row at a time: each row becomes a test of its own, with the row's name in
 * the test's name and in failure messages.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Geometry.h"

namespace floater::core {
namespace {

struct UnionCase {
    const char* name;
    Rect a;
    Rect b;
    Rect expected;
};

void PrintTo(const UnionCase& c, std::ostream* out) { *out << c.name; }

// A rectangle with no width counts as empty even when it has a position and a height, so {7, 7, 0,
// 9} adds nothing.
const UnionCase kUnionCases[] = {
    {"EmptyAndRect", {}, {2, 3, 4, 5}, {2, 3, 4, 5}},
    {"RectAndEmpty", {2, 3, 4, 5}, {7, 7, 0, 9}, {2, 3, 4, 5}},
    {"Overlapping", {0, 0, 4, 4}, {2, 1, 4, 4}, {0, 0, 6, 5}},
    {"Disjoint", {0, 0, 2, 2}, {10, 20, 3, 1}, {0, 0, 13, 21}},
    {"Contained", {0, 0, 10, 10}, {3, 4, 2, 2}, {0, 0, 10, 10}},
    {"NegativeCoordinates", {-5, -6, 3, 2}, {-1, 1, 2, 2}, {-5, -6, 6, 9}},
};

class UnionTest : public ::testing::TestWithParam<UnionCase> {};

TEST_P(UnionTest, HoldsBothAndNoMore) {
    const UnionCase& c = GetParam();
    EXPECT_EQ(Union(c.a, c.b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnionTest, ::testing::ValuesIn(kUnionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::core
