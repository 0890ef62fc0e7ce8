#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "core/ChangedArea.h"
#include "core/ColourKey.h"
#include "core/KeyedMask.h"

namespace floater::core {
namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;

struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changedPixels;  // (x, y)
    Rect expected;
};

// The mask of `pixels`, row by row.
std::vector<std::uint8_t> MaskOf(const std::vector<std::uint32_t>& pixels, int width, int height,
                                 std::uint32_t key) {
    const std::size_t rowBytes = MaskRowBytes(width);
    std::vector<std::uint8_t> mask(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        BuildColourKeyMaskRow(pixels.data() + static_cast<std::size_t>(y) * width, width, key,
                              mask.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    return mask;
}

const std::vector<Case> kCases = {
    {"nothing changed", {}, {}},
    {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
    {"corners", {{0, 0}, {6, 4}}, {0, 0, 7, 5}},
    {"a later row reaches further left and right", {{3, 1}, {1, 3}, {5, 3}}, {1, 1, 5, 3}},
    {"a later row inside the span found", {{1, 1}, {5, 1}, {3, 2}}, {1, 1, 5, 2}},
    {"last column only", {{6, 0}, {6, 3}}, {6, 0, 1, 4}},
};

TEST(CopyChanges, CopiesTheChangedRowsAndBoundsEveryChangedPixel) {
    for (const Case& c : kCases) {
        std::vector<std::uint32_t> shown(kWidth * kHeight, 0xFFFFFF);
        std::vector<std::uint32_t> incoming = shown;
        for (auto [x, y] : c.changedPixels) {
            incoming[static_cast<std::size_t>(y * kWidth + x)] = 0x123456 + x;
        }
        EXPECT_EQ(CopyChanges(shown, incoming, kWidth, kHeight), c.expected) << c.name;
        EXPECT_EQ(shown, incoming) << c.name;
    }
}

// Kept with alpha: the same area, the kept pixels opaque or all zero for white, and the
// mask brought up to date from the same rows.
TEST(CopyChangedRows, KeepsRowsWithAlphaAndTheirMaskInStep) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    for (const Case& c : kCases) {
        std::vector<std::uint32_t> shown(kWidth * kHeight, KeyedAlphaPixel(kWhite, kWhite));
        std::vector<std::uint32_t> incoming(kWidth * kHeight, kWhite);
        for (auto [x, y] : c.changedPixels) {
            incoming[static_cast<std::size_t>(y * kWidth + x)] = 0x123456 + x;
        }
        KeyedMask mask(kWidth, kHeight, kWhite, kWhite);
        KeyedAlphaRows rows(mask);
        EXPECT_EQ(CopyChangedRows(std::span(shown), incoming, kWidth, kHeight, rows), c.expected)
            << c.name;
        const std::vector<std::uint8_t> expectedMask = MaskOf(incoming, kWidth, kHeight, kWhite);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t pixel = incoming[static_cast<std::size_t>(y * kWidth + x)];
                EXPECT_EQ(shown[static_cast<std::size_t>(y * kWidth + x)],
                          pixel == kWhite ? 0 : 0xFF000000 | pixel)
                    << c.name << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(std::ranges::equal(mask.Bits(), expectedMask)) << c.name;
        EXPECT_EQ(mask.TakeChanged(), !c.changedPixels.empty()) << c.name;
    }
}

// The smallest area holding every pixel where `before` and `after` differ.
Rect DifferingArea(const std::vector<std::uint32_t>& before,
                   const std::vector<std::uint32_t>& after, int width, int height) {
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            if (before[i] == after[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Frame after frame of scattered figure pixels, each frame either new throughout or the last
// one with a few pixels changed (so rows change in their middle only), in a width that is
// several four-pixel groups and not a whole number of mask bytes: the area is exactly where
// the shown pixels changed, and the mask is the new frame's, kept with alpha or as they come
// (and without a mask, the same area).
TEST(CopyChangedRows, BoundsExactlyTheChangesFromFrameToFrame) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    constexpr int kW = 45;
    constexpr int kH = 9;
    std::mt19937 random(7);
    std::vector<std::uint32_t> withAlpha(kW * kH, KeyedAlphaPixel(kWhite, kWhite));
    std::vector<std::uint32_t> asTheyCome(kW * kH, kWhite);
    std::vector<std::uint32_t> unmasked(kW * kH, kWhite);
    KeyedMask alphaMask(kW, kH, kWhite, kWhite);
    KeyedMask mask(kW, kH, kWhite, kWhite);
    std::vector<std::uint32_t> incoming(kW * kH, kWhite);
    for (int frame = 0; frame < 600; ++frame) {
        const unsigned density = random() % 5;  // from no figure at all to a dense one
        if (random() % 2 == 0) {
            for (std::uint32_t& pixel : incoming) {
                pixel = random() % 4 < density ? 0x102030 + random() % 3 : kWhite;
            }
        } else {
            for (unsigned n = random() % 4; n > 0; --n) {
                std::uint32_t& pixel = incoming[random() % incoming.size()];
                pixel = pixel == kWhite ? 0x102030 : kWhite;
            }
        }
        const std::vector<std::uint8_t> expectedMask = MaskOf(incoming, kW, kH, kWhite);

        const std::vector<std::uint32_t> alphaBefore = withAlpha;
        KeyedAlphaRows rows(alphaMask);
        const Rect alphaArea = CopyChangedRows(std::span(withAlpha), incoming, kW, kH, rows);
        EXPECT_EQ(alphaArea, DifferingArea(alphaBefore, withAlpha, kW, kH)) << "frame " << frame;
        EXPECT_TRUE(std::ranges::equal(alphaMask.Bits(), expectedMask)) << "frame " << frame;

        const std::vector<std::uint32_t> before = asTheyCome;
        const Rect area = CopyChanges(asTheyCome, incoming, kW, kH, mask);
        EXPECT_EQ(area, DifferingArea(before, asTheyCome, kW, kH)) << "frame " << frame;
        EXPECT_EQ(asTheyCome, incoming) << "frame " << frame;
        EXPECT_TRUE(std::ranges::equal(mask.Bits(), expectedMask)) << "frame " << frame;
        EXPECT_EQ(mask.TakeChanged(), MaskOf(before, kW, kH, kWhite) != expectedMask)
            << "frame " << frame;

        EXPECT_EQ(CopyChanges(unmasked, incoming, kW, kH), area) << "frame " << frame;
        EXPECT_EQ(unmasked, incoming) << "frame " << frame;
    }
}

}  // namespace
}  // namespace floater::core
