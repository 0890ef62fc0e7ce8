/*
 * Checks that a bitmap clips fills to its grid and that addressing, the sketch and comparison
 * agree on column, then row.
 */
#include <gtest/gtest.h>

#include "xharness/Bitmap.h"

namespace floater::xharness {
namespace {

struct FillCase {
    const char* name;
    Rect area;
    int inside;  // cells of a 20x10 grid the fill sets
};

class BitmapFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(BitmapFill, SetsOnlyTheCellsOfTheGrid) {
    Bitmap bitmap(20, 10);
    bitmap.fill(GetParam().area);
    EXPECT_EQ(bitmap.count(), GetParam().inside) << bitmap;
}

// OverLeftTop spans columns -5 to 1 and rows -5 to 2; columns 0 to 1 and rows 0 to 2 remain, which
// is 6 cells. OverRightBottom keeps columns 18 to 19 and rows 8 to 9, which is 4.
INSTANTIATE_TEST_SUITE_P(Areas, BitmapFill,
                         ::testing::Values(FillCase{"Inside", {2, 3, 4, 5}, 20},
                                           FillCase{"Whole", {0, 0, 20, 10}, 200},
                                           FillCase{"OverLeftTop", {-5, -5, 7, 8}, 6},
                                           FillCase{"OverRightBottom", {18, 8, 10, 10}, 4},
                                           FillCase{"Beyond", {20, 0, 5, 5}, 0},
                                           FillCase{"Empty", {3, 3, 0, 4}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, CellsAreAddressedByColumnThenRow) {
    Bitmap bitmap(4, 3);
    bitmap.set(3, 1);
    EXPECT_TRUE(bitmap.at(3, 1));
    EXPECT_FALSE(bitmap.at(1, 3));
    EXPECT_FALSE(bitmap.at(4, 1));  // outside counts as out
    // A character stands for a block of two by two cells: (3, 1) falls in the second block of the
    // first line, and the odd third row still gets a line.
    EXPECT_EQ(bitmap.sketch(2), ".+\n..\n");
    Bitmap same(4, 3);
    same.set(3, 1);
    EXPECT_EQ(bitmap, same);
    same.set(0, 0);
    EXPECT_NE(bitmap, same);
}

}  // namespace
}  // namespace floater::xharness
