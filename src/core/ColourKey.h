// The colour key: which pixels of a painted form are shown and take the mouse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Columns.h"

namespace floater::core {

[[nodiscard]] constexpr std::size_t MaskRowBytes(int width) {
    return static_cast<std::size_t>((width + 7) / 8);
}

// Sets bit x of `maskRow` (least significant bit first) for every pixel of the row that is
// not `key`, and clears the others. Pixels are 0x00RRGGBB: the top byte is zero, as the
// painting leaves it. `maskRow` holds MaskRowBytes(width) bytes.
void BuildColourKeyMaskRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint8_t* maskRow);

// A pixel as a window with an alpha channel keeps it (0xAARRGGBB): opaque, or all zero for
// the key. Compositors take colours as premultiplied by alpha, so a see-through pixel must
// carry no colour either: white with alpha 0 would still be added on top as white.
inline constexpr std::uint32_t kOpaqueAlpha = 0xFF000000;
[[nodiscard]] constexpr std::uint32_t KeyedAlphaPixel(std::uint32_t pixel, std::uint32_t key) {
    return pixel == key ? 0 : pixel | kOpaqueAlpha;
}

// Writes every pixel of the row as KeyedAlphaPixel into `out` and its mask bit as
// BuildColourKeyMaskRow does, in the one pass, and returns the columns in which `out` held
// other pixels before (the lines of `out` are fetched for the writes anyway).
Columns BuildKeyedAlphaRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint32_t* out, std::uint8_t* maskRow);

// The same with the pixels written as they come: the copy, the mask and the changed
// columns of a row from one pass over it.
Columns BuildKeyedRow(const std::uint32_t* row, int width, std::uint32_t key, std::uint32_t* out,
                      std::uint8_t* maskRow);

// Whether `kept` holds the row's pixels in KeyedAlphaPixel form.
[[nodiscard]] bool KeyedAlphaRowEquals(const std::uint32_t* kept, const std::uint32_t* row,
                                       int width, std::uint32_t key);

}  // namespace floater::core
