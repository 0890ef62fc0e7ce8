/*
 * Packs pixels into mask bits in a single pass, reading the rows as one unpadded sequence.
 */
#include "platform/ColourKey.h"

#include <algorithm>

namespace floater::platform {

void BuildColourKeyMask(std::span<const std::uint32_t> pixels, int width, int height, TColor key,
                        std::span<std::uint8_t> mask) {
    const std::size_t rowBytes = MaskRowBytes(width);
    const std::uint32_t* pixel = pixels.data();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t byte = 0; byte < rowBytes; ++byte) {
            std::uint8_t bits = 0;
            // The last byte may be partly used: at width 10 the second byte takes 2 pixels and its
            // upper six bits stay clear.
            const int count = std::min(8, width - static_cast<int>(byte * 8));
            for (int bit = 0; bit < count; ++bit) {
                bits |= static_cast<std::uint8_t>(((*pixel++ & 0xFFFFFFU) != key) << bit);
            }
            row[byte] = bits;
        }
    }
}

}  // namespace floater::platform
