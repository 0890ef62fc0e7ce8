/*
 * Checks how colours become pixel values in two ways. Channel by channel, PlaceOfMask finds a
 * mask's shift and width, and ChannelTable maps an 8-bit value to a level shifted into place.
 * Through a colour cube, NearestCubeEntry picks an entry and CubeEntryColour turns it back into a
 * colour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/PixelPacking.h"

namespace floater::core {
namespace {

TEST(PixelPackingTest, MasksGiveEachChannelsPlace) {
    struct Case {
        std::uint32_t mask;
        ChannelPlace place;
    };
    // The shift is the number of zero bits below the mask and bits the number set: 0x07E0 has five
    // below and six set. An empty mask gives {0, 0}.
    const Case cases[] = {{0xF800, {11, 5}}, {0x07E0, {5, 6}},    {0x001F, {0, 5}},
                          {0x7C00, {10, 5}}, {0xFF0000, {16, 8}}, {0x3FF00000, {20, 10}},
                          {0, {0, 0}}};
    for (const Case& c : cases) {
        const ChannelPlace place = PlaceOfMask(c.mask);
        EXPECT_EQ(place.shift, c.place.shift) << std::hex << c.mask;
        EXPECT_EQ(place.bits, c.place.bits) << std::hex << c.mask;
    }
}

// A channel whose colour map holds `count` levels spread evenly from 0 to 65535.
std::vector<std::uint16_t> EvenLevels(int count) {
    // The count must be at least 2, since the step divides by count - 1. With 256 levels the step
    // is exactly 257; with 32 it is not whole and the fraction is dropped.
    std::vector<std::uint16_t> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(static_cast<std::uint16_t>(i * 65535 / (count - 1)));
    return levels;
}

TEST(PixelPackingTest, AnEightBitChannelKeepsEveryValueInItsPlace) {
    const ChannelTable table(EvenLevels(256), 8, {8, 8});
    for (std::uint32_t value = 0; value < 256; ++value) EXPECT_EQ(table[value], value << 8U);
}

TEST(PixelPackingTest, ANarrowChannelTakesTheNearestLevelAndTheLowerOnATie) {
    struct Case {
        std::vector<std::uint16_t> levels;
        int bitsPerRgb;
        std::uint32_t value;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {EvenLevels(32), 8, 0, 0},
        {EvenLevels(32), 8, 255, 31},
        {EvenLevels(32), 8, 4, 0},     // 4 * 31 / 255 = 0.49
        {EvenLevels(32), 8, 5, 1},     // 0.61
        {EvenLevels(32), 8, 250, 30},  // 30.39: not 250 >> 3
        {EvenLevels(64), 8, 3, 1},     // 0.74: not 3 >> 2
        {{0, 5140}, 8, 10, 0},         // 2570 lies halfway
        // Cut to 2 significant bits, 0x40 is asked for as 21845, nearer 40000 than 0.
        {{0, 40000, 65535}, 2, 0x40, 1},
        {{0, 40000, 65535}, 8, 0x40, 0},
    };
    for (const Case& c : cases) {
        // Shift 0 leaves the bare level index in the table, so it can be compared with the
        // expected one directly.
        const ChannelTable table(c.levels, c.bitsPerRgb, {0, 0});
        EXPECT_EQ(table[c.value], c.expected) << "value " << c.value << ", " << c.levels.size()
                                              << " levels, " << c.bitsPerRgb << " bits";
    }
}

TEST(PixelPackingTest, EveryColourLiesWithinHalfACubeStepOfItsEntry) {
    // The added 1 makes up for what the integer divisions drop.
    const int halfStep = 255 / (kColourCubeLevels - 1) / 2 + 1;
    for (std::uint32_t value = 0; value < 256; ++value) {
        // Red rises while green falls and blue follows neither, so swapped channels show: 100
        // gives 100, 155 and 188.
        const std::uint32_t rgb = value << 16U | (255 - value) << 8U | (value * 7 % 256);
        const std::uint32_t shown = CubeEntryColour(NearestCubeEntry(rgb));
        for (const unsigned shift : {16U, 8U, 0U}) {
            const int want = static_cast<int>((rgb >> shift) & 0xFFU);
            const int got = static_cast<int>((shown >> shift) & 0xFFU);
            EXPECT_LE(std::abs(want - got), halfStep) << std::hex << rgb;
        }
    }
    EXPECT_EQ(CubeEntryColour(NearestCubeEntry(0xFFFFFF)), 0xFFFFFFU);
    EXPECT_EQ(CubeEntryColour(NearestCubeEntry(0x000000)), 0x000000U);
    for (int entry = 0; entry < kColourCubeSize; ++entry) {
        EXPECT_EQ(NearestCubeEntry(CubeEntryColour(entry)), entry);
    }
}

}  // namespace
}  // namespace floater::core
