// Turns 16- and 32-bit pixels into 0x00RRGGBB through per-channel bit masks.
//
// A channel of any width and position scales to 0..255 by round(v * 255 / max), so a full
// channel is always 255 (white in 5-6-5 is 0xFFFFFF, not 0xF8FCF8). Channels up to 8 bits
// wide are looked up in a 256-entry table built once per image; wider ones are computed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bmp/BmpHeaders.h"

namespace floater::platform::bmp::detail {

struct TabulatedChannel {
    std::uint32_t mask;
    std::uint32_t shift;
    const std::uint8_t* table;
    [[nodiscard]] std::uint32_t operator()(std::uint32_t pixel) const {
        return table[(pixel & mask) >> shift];
    }
};

class ChannelScale {
  public:
    explicit ChannelScale(std::uint32_t mask);

    [[nodiscard]] std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        return tabulated_ ? table_[value] : scale(value);
    }
    [[nodiscard]] bool Tabulated() const { return tabulated_; }
    // The mask, shift and table of a tabulated channel, for loops that keep them in registers.
    [[nodiscard]] TabulatedChannel Tabulation() const { return {mask_, shift_, table_.data()}; }

  private:
    [[nodiscard]] std::uint32_t scale(std::uint32_t value) const;

    static constexpr std::uint32_t kTableSize = 256;  // every value of a channel up to 8 bits

    std::uint32_t mask_;
    std::uint32_t shift_;
    std::uint32_t max_;
    bool tabulated_;
    std::array<std::uint8_t, kTableSize> table_{};
};

class BitFieldFormat {
  public:
    explicit BitFieldFormat(const ChannelMasks& masks)
        : red_(masks.red), green_(masks.green), blue_(masks.blue) {}

    [[nodiscard]] std::uint32_t operator()(std::uint32_t pixel) const {
        return red_(pixel) << 16 | green_(pixel) << 8 | blue_(pixel);
    }
    // True when every channel is at most 8 bits wide (5-6-5, 5-5-5, 4-4-4, 8-8-8 ...).
    [[nodiscard]] bool Tabulated() const {
        return red_.Tabulated() && green_.Tabulated() && blue_.Tabulated();
    }
    [[nodiscard]] TabulatedChannel Red() const { return red_.Tabulation(); }
    [[nodiscard]] TabulatedChannel Green() const { return green_.Tabulation(); }
    [[nodiscard]] TabulatedChannel Blue() const { return blue_.Tabulation(); }

  private:
    ChannelScale red_;
    ChannelScale green_;
    ChannelScale blue_;
};

}  // namespace floater::platform::bmp::detail
