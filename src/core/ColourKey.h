// The colour key: which pixels of a painted form are shown and take the mouse.
#pragma once

#include <cstddef>
#include <cstdint>

namespace floater::core {

[[nodiscard]] constexpr std::size_t MaskRowBytes(int width) {
    return static_cast<std::size_t>((width + 7) / 8);
}

// Sets bit x of `maskRow` (least significant bit first) for every pixel of the row that is
// not `key`, and clears the others. Pixels are 0x00RRGGBB: the top byte is zero, as the
// painting leaves it. `maskRow` holds MaskRowBytes(width) bytes.
void BuildColourKeyMaskRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint8_t* maskRow);

}  // namespace floater::core
