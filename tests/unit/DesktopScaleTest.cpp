/*
 * Checks with worked values how a DPI text becomes a whole scale, and how pixels, mask bits and
 * screen coordinates follow such a scale. The first test chains the text parser into the scale
 * rule, with the plain DPI standing in where the text gives none. The two expansion tests compare
 * the entire target, so a write outside the intended blocks shows as well. The last test goes the
 * other way, from a screen coordinate back to a picture pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BlockScale.h"
#include "core/ColourKey.h"
#include "core/DesktopScale.h"

namespace floater::core {
namespace {

struct DpiCase {
    std::string text;
    std::optional<double> dpi;
    std::int32_t scale;  // of the dpi, 1 where there is none
};

TEST(DesktopScale, WholeTimesNinetySixDpiRoundedDownWithinBounds) {
    // Rounding down gives 191.99 / 96 a scale of 1, while 72 and 0.5 are raised to 1. The 400
    // nines exceed what a double can hold and must still be capped, not refused.
    const std::vector<DpiCase> cases = {
        {"96", 96, 1},
        {"144", 144, 1},
        {"191.99", 191.99, 1},
        {"192", 192, 2},
        {"  192\t", 192, 2},
        {"288.0", 288, 3},
        {"72", 72, 1},
        {"0.5", 0.5, 1},
        {"768", kMostDpi, kMostScale},
        {"100000", kMostDpi, kMostScale},
        {std::string(400, '9'), kMostDpi, kMostScale},
        {"", std::nullopt, 1},
        {"0", std::nullopt, 1},
        {"-192", std::nullopt, 1},
        {"192dpi", std::nullopt, 1},
        {"1e3", std::nullopt, 1},
        {"nan", std::nullopt, 1},
        {"inf", std::nullopt, 1},
        {"Xft.dpi", std::nullopt, 1},
        {".5", std::nullopt, 1},
        {"1.2.3", std::nullopt, 1},
        {"19 2", std::nullopt, 1},
    };
    for (const DpiCase& c : cases) {
        const std::optional<double> dpi = DpiFromText(c.text);
        EXPECT_EQ(dpi.has_value(), c.dpi.has_value()) << '"' << c.text << '"';
        if (dpi && c.dpi) {
            EXPECT_NEAR(*dpi, *c.dpi, 1e-9) << '"' << c.text << '"';
        }
        EXPECT_EQ(ScaleOfDpi(dpi.value_or(kPlainDpi)), c.scale) << '"' << c.text << '"';
    }
}

TEST(BlockScale, EachPixelOfTheAreaBecomesABlockAndNothingElseIsWritten) {
    constexpr int kWidth = 4;
    constexpr int kScale = 3;
    std::vector<std::uint32_t> from(kWidth * 2);
    // Values start at 1, so no source pixel looks like the 0 of an unwritten target pixel.
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint32_t>(i + 1);
    std::vector<std::uint32_t> to(from.size() * kScale * kScale, 0);
    // Covers the pixels holding 6 and 7, which land in columns 3 to 8 of rows 3 to 5.
    const Rect area{1, 1, 2, 1};
    ExpandBlocks(from, kWidth, area, kScale, to);
    for (int y = 0; y < 2 * kScale; ++y) {
        for (int x = 0; x < kWidth * kScale; ++x) {
            const Rect block = ScaledRect(area, kScale);
            const bool inside = x >= block.x && x < block.x + block.width && y >= block.y &&
                                y < block.y + block.height;
            const std::uint32_t want =
                inside ? from[static_cast<std::size_t>(y / kScale * kWidth + x / kScale)] : 0;
            EXPECT_EQ(to[static_cast<std::size_t>(y * kWidth * kScale + x)], want)
                << x << ", " << y;
        }
    }
}

TEST(BlockScale, EachMaskBitBecomesABlockAndBitsPastTheWidthStayClear) {
    constexpr int kWidth = 5;  // rows of one byte, scaled to two bytes with 6 bits past it
    constexpr int kHeight = 2;
    constexpr int kScale = 2;
    const std::vector<std::uint8_t> mask = {0b10101, 0b00010};
    // Filled with ones, so the spare bits come out clear only if the expansion clears them.
    std::vector<std::uint8_t> to(MaskRowBytes(kWidth * kScale) * kHeight * kScale, 0xFF);
    ExpandMaskBlocks(mask, kWidth, kHeight, kScale, to);
    // The lowest bit is the leftmost pixel: 0b10101 sets pixels 0, 2 and 4, which become bits 0-1,
    // 4-5 and 8-9. Each row then appears twice.
    const std::vector<std::uint8_t> want = {0b00110011, 0b11, 0b00110011, 0b11,
                                            0b00001100, 0b00, 0b00001100, 0b00};
    EXPECT_EQ(to, want);
}

TEST(BlockScale, ScreenPixelsFallInTheBlockTheyShowAlsoLeftOfThePicture) {
    // The quotient is rounded towards minus infinity. Plain integer division would put screen
    // pixel -1 into picture pixel 0.
    const std::vector<std::vector<std::int32_t>> cases = {
        // screen, scale, picture pixel
        {0, 2, 0},   {1, 2, 0}, {2, 2, 1},   {399, 2, 199}, {-1, 2, -1}, {-2, 2, -1},
        {-3, 2, -2}, {5, 1, 5}, {-5, 1, -5}, {-1, 3, -1},   {-3, 3, -1}, {-4, 3, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PicturePixelOf(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

}  // namespace
}  // namespace floater::core
