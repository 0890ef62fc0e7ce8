#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/ColourKey.h"

namespace floater::core {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Pure white is keyed out; every other colour, the nearest ones included, is shown.
TEST(ColourKeyMask, SetsABitForEveryPixelThatIsNotTheKey) {
    const std::vector<std::uint32_t> palette = {0xFFFFFF, 0xFEFFFF, 0xFFFEFF, 0xFFFFFE,
                                                0x000000, 0xFFFFFF, 0x123456};
    for (const int width : {200, 13, 8, 1}) {
        const int height = 3;
        std::vector<std::uint32_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.push_back(palette[(i * 5 + i / 7) % 7]);
        std::vector<std::uint8_t> mask(MaskRowBytes(width) * height, 0xAA);
        for (int y = 0; y < height; ++y) {
            BuildColourKeyMaskRow(pixels.data() + y * width, width, kWhite,
                                  mask.data() + y * MaskRowBytes(width));
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool shown = pixels[static_cast<std::size_t>(y * width + x)] != kWhite;
                const std::uint8_t byte = mask[y * MaskRowBytes(width) + x / 8];
                EXPECT_EQ(((byte >> (x % 8)) & 1) != 0, shown)
                    << "width " << width << " at " << x << "," << y;
            }
        }
    }
}

// The same mask as above, and every pixel opaque in its own colour or all zero for the key.
TEST(KeyedAlphaRow, WritesAlphaAndMaskInOnePass) {
    const std::vector<std::uint32_t> palette = {0xFFFFFF, 0xFEFFFF, 0x000000, 0xFFFFFE, 0x123456};
    for (const int width : {200, 13, 8, 5, 1}) {
        std::vector<std::uint32_t> row;
        for (int i = 0; i < width; ++i) row.push_back(palette[(i * 3 + i / 4) % palette.size()]);
        std::vector<std::uint32_t> kept(static_cast<std::size_t>(width), 0xDEADBEEF);
        std::vector<std::uint8_t> mask(MaskRowBytes(width), 0xAA);
        std::vector<std::uint8_t> plainMask(MaskRowBytes(width), 0x55);
        BuildKeyedAlphaRow(row.data(), width, kWhite, kept.data(), mask.data());
        BuildColourKeyMaskRow(row.data(), width, kWhite, plainMask.data());
        EXPECT_EQ(mask, plainMask) << "width " << width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = row[x] == kWhite ? 0 : 0xFF000000 | row[x];
            EXPECT_EQ(kept[x], want) << "width " << width << " at " << x;
        }
        EXPECT_TRUE(KeyedAlphaRowEquals(kept.data(), row.data(), width, kWhite));
    }
}

// A kept row differs from an incoming one wherever one pixel differs: in the four-pixel
// steps and in the tail after them, and where only the alpha would tell.
TEST(KeyedAlphaRow, EqualsSeesEveryPixel) {
    const int width = 11;
    const std::vector<std::uint32_t> row = {kWhite,   0x000000, 0xFEFFFF, kWhite, 0x102030, 0x1,
                                            0xFFFFFE, kWhite,   0x0,      0x7,    kWhite};
    std::vector<std::uint32_t> kept(width);
    std::vector<std::uint8_t> mask(MaskRowBytes(width));
    BuildKeyedAlphaRow(row.data(), width, kWhite, kept.data(), mask.data());
    for (int x = 0; x < width; ++x) {
        for (const std::uint32_t changed : {kWhite, 0x000000U, 0x0000FFU}) {
            if (changed == row[x]) continue;
            std::vector<std::uint32_t> other = row;
            other[x] = changed;
            EXPECT_FALSE(KeyedAlphaRowEquals(kept.data(), other.data(), width, kWhite))
                << "pixel " << x << " made " << changed;
        }
    }
}

}  // namespace
}  // namespace floater::core
