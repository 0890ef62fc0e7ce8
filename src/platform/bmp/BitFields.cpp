// Builds the per-channel scaling for bit-field pixels.
//
// Masks need not be contiguous: the value is whatever the mask selects, shifted down to its
// lowest set bit, and its maximum is the mask shifted the same way.
#include "platform/bmp/BitFields.h"

#include <bit>

namespace floater::platform::bmp::detail {

ChannelScale::ChannelScale(std::uint32_t mask)
    : mask_(mask),
      shift_(mask == 0 ? 0 : static_cast<std::uint32_t>(std::countr_zero(mask))),
      max_(mask >> shift_),
      tabulated_(max_ < kTableSize) {
    if (tabulated_) {
        for (std::uint32_t value = 0; value <= max_; ++value) {
            table_[value] = static_cast<std::uint8_t>(scale(value));
        }
    }
}

// round(value * 255 / max), halves rounded up, in 64 bits so a 32-bit channel cannot overflow.
std::uint32_t ChannelScale::scale(std::uint32_t value) const {
    if (max_ == 0) {
        return 0;
    }
    const std::uint64_t max = max_;
    return static_cast<std::uint32_t>((std::uint64_t{value} * 510 + max) / (2 * max));
}

}  // namespace floater::platform::bmp::detail
