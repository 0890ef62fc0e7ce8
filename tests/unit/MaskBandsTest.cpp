#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ColourKey.h"
#include "core/MaskBands.h"

namespace floater::core {
namespace {

// Rows drawn with '#' for a set bit; all rows as wide as the first.
std::vector<std::uint8_t> Mask(const std::vector<std::string>& rows) {
    const int width = static_cast<int>(rows.front().size());
    std::vector<std::uint8_t> mask(MaskRowBytes(width) * rows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[y][static_cast<std::size_t>(x)] == '#') {
                mask[y * MaskRowBytes(width) + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(1U << (x % 8));
            }
        }
    }
    return mask;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Area> bands;
};

TEST(MaskBands, RunsOfEachRowFoldIntoTheBandAboveWhenTheyAreTheSame) {
    const std::string full(70, '#');
    const std::string across = std::string(5, '.') + std::string(60, '#') + std::string(5, '.');
    const std::vector<Case> cases = {
        {"empty", {"....", "...."}, {}},
        {"one pixel", {"....", "..#."}, {{2, 1, 1, 1}}},
        {"a block", {"......", ".###..", ".###..", "......"}, {{1, 1, 3, 2}}},
        {"two runs, then one",
         {"#..#", "#..#", "####"},
         {{0, 0, 1, 2}, {3, 0, 1, 2}, {0, 2, 4, 1}}},
        {"a gap row splits equal runs", {".#.", "...", ".#."}, {{1, 0, 1, 1}, {1, 2, 1, 1}}},
        {"runs that end at the last column", {"..###", "..###"}, {{2, 0, 3, 2}}},
        {"a row wider than a word", {full, full}, {{0, 0, 70, 2}}},
        {"runs crossing word and byte edges",
         {across, std::string(63, '.') + "##....."},
         {{5, 0, 60, 1}, {63, 1, 2, 1}}},
        {"alternating bits",
         {"#.#.#.#.#."},
         {{0, 0, 1, 1}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 1}, {8, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(c.rows.front().size());
        std::vector<Area> bands;
        EXPECT_TRUE(MaskBands(Mask(c.rows), width, static_cast<int>(c.rows.size()), 100, bands))
            << c.name;
        EXPECT_EQ(bands, c.bands) << c.name;
    }
}

TEST(MaskBands, GivesUpPastTheLimit) {
    const std::vector<std::string> rows = {"#.#.", ".#.#", "#.#."};
    std::vector<Area> bands;
    EXPECT_TRUE(MaskBands(Mask(rows), 4, 3, 6, bands));
    EXPECT_EQ(bands.size(), 6U);
    EXPECT_FALSE(MaskBands(Mask(rows), 4, 3, 5, bands));
}

}  // namespace
}  // namespace floater::core
