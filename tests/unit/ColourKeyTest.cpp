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

}  // namespace
}  // namespace floater::core
