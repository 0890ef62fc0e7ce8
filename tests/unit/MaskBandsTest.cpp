/*
 * Turns masks drawn as text into packed bits, runs them through MaskBands and checks the
 * rectangles that come back. A table pins exact lists for small shapes, while random masks are
 * judged by redrawing the rectangles and comparing the picture with the drawing they came from.
 * The last test covers the limit on the number of rectangles.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/ColourKey.h"
#include "core/MaskBands.h"

namespace floater::core {
namespace {

// Rows drawn with '#' for a set bit; all rows as wide as the first.
std::vector<std::uint8_t> Mask(const std::vector<std::string>& rows) {
    // The first row sets the width, so the list must not be empty, and a shorter later row would
    // be read past its end.
    const int width = static_cast<int>(rows.front().size());
    std::vector<std::uint8_t> mask(MaskRowBytes(width) * rows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[y][static_cast<std::size_t>(x)] == '#') {
                // The lowest bit of a byte is its leftmost pixel: x = 10 sets bit 2 of the row's
                // second byte.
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
    // Compared as a whole list, so the order counts as well as the rectangles.
    std::vector<Rect> bands;
};

TEST(MaskBands, RunsOfEachRowFoldIntoTheBandAboveWhenTheyAreTheSame) {
    const std::string full(70, '#');
    // The run covers x = 5 to 64, so it starts and ends inside a byte and passes bits 31/32 and
    // 63/64.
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
        std::vector<Rect> bands;
        EXPECT_TRUE(MaskBands(Mask(c.rows), width, static_cast<int>(c.rows.size()), 100, bands))
            << c.name;
        EXPECT_EQ(bands, c.bands) << c.name;
    }
}

// Random masks of every kind of width: the bands cover exactly the set bits, and are
// YX-banded (sorted by y, then x; a band's rectangles share y and height; none overlap).
TEST(MaskBands, CoverExactlyTheSetBitsInBandedOrder) {
    // A fixed seed gives the same masks on every run, so a reported round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 140);
        const int height = 1 + static_cast<int>(random() % 12);
        const unsigned density = random() % 4;  // sparse to full, in runs that repeat rows
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            // About a third of the rows copy the one above; in wide masks equal neighbours would
            // otherwise be rare and folding hardly tried.
            if (y > 0 && random() % 3 == 0) {
                rows.push_back(rows.back());
                continue;
            }
            std::string row(static_cast<std::size_t>(width), '.');
            for (char& c : row) c = random() % 4 < density ? '#' : '.';
            rows.push_back(row);
        }
        std::vector<Rect> bands;
        // Out of reach: 140 columns hold at most 70 separate runs, and 12 rows of them make 840.
        ASSERT_TRUE(MaskBands(Mask(rows), width, height, 100000, bands));
        std::vector<std::string> drawn(static_cast<std::size_t>(height),
                                       std::string(static_cast<std::size_t>(width), '.'));
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const Rect& b = bands[i];
            // An empty rectangle would draw nothing, so the final comparison could not notice it.
            ASSERT_GT(b.width, 0);
            ASSERT_GT(b.height, 0);
            for (int y = b.y; y < b.y + b.height; ++y) {
                for (int x = b.x; x < b.x + b.width; ++x) {
                    char& c = drawn[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                    ASSERT_EQ(c, '.') << "overlap at " << x << "," << y;
                    c = '#';
                }
            }
            if (i == 0) continue;
            const Rect& a = bands[i - 1];
            const bool sameBand = a.y == b.y;
            // Strict sideways, since touching runs should have been one rectangle; bands may touch
            // vertically, as when one ends at y = 3 and the next starts there.
            EXPECT_TRUE(sameBand ? a.height == b.height && a.x + a.width < b.x
                                 : a.y + a.height <= b.y)
                << "rectangles " << i - 1 << " and " << i << " out of banded order";
        }
        EXPECT_EQ(drawn, rows) << "width " << width << ", round " << round;
    }
}

TEST(MaskBands, GivesUpPastTheLimit) {
    const std::vector<std::string> rows = {"#.#.", ".#.#", "#.#."};
    std::vector<Rect> bands;
    // Two runs in each of three rows, with no row like the one above, make six rectangles: a limit
    // of six is still met, five is not.
    EXPECT_TRUE(MaskBands(Mask(rows), 4, 3, 6, bands));
    EXPECT_EQ(bands.size(), 6U);
    EXPECT_FALSE(MaskBands(Mask(rows), 4, 3, 5, bands));
}

}  // namespace
}  // namespace floater::core
