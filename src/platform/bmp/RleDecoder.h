// Decodes BI_RLE8 and BI_RLE4 pixel streams.
//
// The stream is bottom-up. Pixels it never reaches (deltas, an early end of line or end of
// bitmap) take colour table entry 0, and runs past the end of a row are clipped. Work is
// bounded by the stream's length and the visible corner, never by the declared size.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bmp/Canvas.h"
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {

// `width` and `rows` are the picture's declared size; `canvas` its visible corner. Throws
// EReadError when the stream ends before its end-of-bitmap mark with rows still unfinished.
void decodeRle8(std::span<const std::uint8_t> stream, const Palette& palette, std::int32_t width,
                std::int32_t rows, const Canvas& canvas);
void decodeRle4(std::span<const std::uint8_t> stream, const Palette& palette, std::int32_t width,
                std::int32_t rows, const Canvas& canvas);

}  // namespace floater::platform::bmp::detail
