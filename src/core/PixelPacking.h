// How a colour (0x00RRGGBB) becomes a pixel of a window system's visual: by the visual's
// channel masks where pixels hold the colour itself (16-bit 565, 15-bit 555, 24-bit, 30-bit
// ...), or through a cube of colours allocated in a palette where they index one.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace floater::core {

// A channel's place in a pixel: its lowest bit and how many bits it has.
struct ChannelPlace {
    int shift = 0;
    int bits = 0;
};

// The place of the bits set in `mask`, which are taken to be contiguous.
[[nodiscard]] ChannelPlace PlaceOfMask(std::uint32_t mask);

// One channel of a visual whose pixels hold the colour, as the server shows it: `levels` are
// the 16-bit intensities the colour map gives each of the channel's values, in the order of
// the values. An 8-bit channel value is asked for in 16 bits, cut to the visual's
// significant bits (`bitsPerRgb`, as the server cuts it), and the nearest level taken (the
// lower on a tie), as the server takes it for a client that allocates that colour.
class ChannelTable {
  public:
    ChannelTable(std::span<const std::uint16_t> levels, int bitsPerRgb, ChannelPlace place);
    [[nodiscard]] std::uint32_t operator[](std::uint32_t value) const {
        return bits_[value & 0xFFU];
    }

  private:
    std::array<std::uint32_t, 256> bits_{};  // the channel's bits of the pixel, in place
};

// The value a client asks the server for, cut to `bitsPerRgb` significant bits and scaled
// back to 16 bits.
[[nodiscard]] std::uint32_t SignificantIntensity(std::uint32_t value8, int bitsPerRgb);

// A cube of kColourCubeLevels levels a channel, the colours a palette visual is given.
inline constexpr int kColourCubeLevels = 6;
inline constexpr int kColourCubeSize = kColourCubeLevels * kColourCubeLevels * kColourCubeLevels;

// The level nearest to the 8-bit `value`, and a level's 8-bit value.
[[nodiscard]] int NearestCubeLevel(std::uint32_t value);
[[nodiscard]] std::uint32_t CubeLevelValue(int level);
// The cube's entry nearest to `rgb` (red the slowest), and the colour of an entry.
[[nodiscard]] int NearestCubeEntry(std::uint32_t rgb);
[[nodiscard]] std::uint32_t CubeEntryColour(int entry);

}  // namespace floater::core
