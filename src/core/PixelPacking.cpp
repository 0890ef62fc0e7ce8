/*
 * Turns 8-bit channel values into pixel bits in two ways: a table of 256 entries for a channel,
 * filled once by a nearest-level search, and arithmetic on a cube of six levels a channel. The two
 * share no state.
 */
#include "core/PixelPacking.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace floater::core {

namespace {

constexpr int kLastLevel = kColourCubeLevels - 1;

}  // namespace

ChannelPlace PlaceOfMask(std::uint32_t mask) {
    // countr_zero of 0 would give 32, no usable shift.
    if (mask == 0) return {};
    return {std::countr_zero(mask), std::popcount(mask)};
}

std::uint32_t SignificantIntensity(std::uint32_t value8, int bitsPerRgb) {
    // Times 257 repeats the byte, so 0xFF becomes 0xFFFF.
    const std::uint32_t requested = (value8 & 0xFFU) * 257U;
    if (bitsPerRgb <= 0 || bitsPerRgb >= 16) return requested;
    const auto cut = static_cast<unsigned>(16 - bitsPerRgb);
    const std::uint32_t significant = requested >> cut;
    // For 0x80 at 5 bits, 0x8080 >> 11 is 16, and 16 * 65535 / 31 is 33824. The product fits 32
    // bits up to the 15 bits let through above.
    return significant * 65535U / ((1U << static_cast<unsigned>(bitsPerRgb)) - 1U);
}

ChannelTable::ChannelTable(std::span<const std::uint16_t> levels, int bitsPerRgb,
                           ChannelPlace place) {
    if (levels.empty()) return;
    for (std::uint32_t value = 0; value < bits_.size(); ++value) {
        const auto wanted = static_cast<std::int64_t>(SignificantIntensity(value, bitsPerRgb));
        std::size_t nearest = 0;
        std::int64_t nearestDistance = INT64_MAX;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const std::int64_t distance = std::abs(std::int64_t{levels[level]} - wanted);
            if (distance < nearestDistance) {
                nearest = level;
                nearestDistance = distance;
            }
        }
        bits_[value] = static_cast<std::uint32_t>(nearest) << static_cast<unsigned>(place.shift);
    }
}

int NearestCubeLevel(std::uint32_t value) {
    // Adding 127 rounds to the nearest: 127 gives 762 / 255 = 2, 128 gives 767 / 255 = 3.
    return static_cast<int>(((value & 0xFFU) * kLastLevel + 127U) / 255U);
}

std::uint32_t CubeLevelValue(int level) {
    return static_cast<std::uint32_t>(level * 255 / kLastLevel);
}

int NearestCubeEntry(std::uint32_t rgb) {
    // 0xFF8000 has levels 5, 3 and 0, so its entry is (5 * 6 + 3) * 6 + 0 = 198. NearestCubeLevel
    // masks off the higher channels that the shifts leave.
    return (NearestCubeLevel(rgb >> 16U) * kColourCubeLevels + NearestCubeLevel(rgb >> 8U)) *
               kColourCubeLevels +
           NearestCubeLevel(rgb);
}

std::uint32_t CubeEntryColour(int entry) {
    // Undoes the packing of NearestCubeEntry: 198 gives back 5, 3 and 0, the colour 0xFF9900.
    const int red = entry / (kColourCubeLevels * kColourCubeLevels);
    const int green = entry / kColourCubeLevels % kColourCubeLevels;
    const int blue = entry % kColourCubeLevels;
    return CubeLevelValue(red) << 16U | CubeLevelValue(green) << 8U | CubeLevelValue(blue);
}

}  // namespace floater::core
