// The colour key: which pixels of a painted form are shown and take the mouse.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Types.h"

namespace floater::platform {

[[nodiscard]] constexpr std::size_t MaskRowBytes(int width) {
    return static_cast<std::size_t>((width + 7) / 8);
}

// Sets bit x of row y (least significant bit first) for every pixel that is not `key`.
// Pixels are 0x00RRGGBB: the top byte is zero, as the painting leaves it.
// `mask` holds height rows of MaskRowBytes(width) bytes.
void BuildColourKeyMask(std::span<const std::uint32_t> pixels, int width, int height, TColor key,
                        std::span<std::uint8_t> mask);

}  // namespace floater::platform
