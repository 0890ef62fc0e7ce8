// Decodes BI_RLE8 and BI_RLE4 pixel streams.
//
// The stream is bottom-up. Pixels it never reaches (deltas, an early end of line or end of
// bitmap) take colour table entry 0, and runs past the end of a row are clipped. Work is
// bounded by the stream's length and the visible corner, never by the declared size, and
// memory by the reader's window: the stream is read in file order, a piece at a time.
#pragma once

#include <cstdint>

#include "platform/bmp/ByteReader.h"
#include "platform/bmp/Canvas.h"
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {

// `width` and `rows` are the picture's declared size; `canvas` its visible corner. Throws
// EReadError when the stream ends before its end-of-bitmap mark with rows still unfinished.
// `stream` starts at the first command and reads on to the end of the file.
void DecodeRle8(ByteReader& stream, const Palette& palette, std::int32_t width, std::int32_t rows,
                const Canvas& canvas);
void DecodeRle4(ByteReader& stream, const Palette& palette, std::int32_t width, std::int32_t rows,
                const Canvas& canvas);

}  // namespace floater::platform::bmp::detail
