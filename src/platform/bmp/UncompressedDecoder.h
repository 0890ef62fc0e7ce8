// Decodes uncompressed and bit-field pixel data (BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS).
#pragma once

#include <cstdint>

#include "platform/bmp/BmpHeaders.h"
#include "platform/bmp/ByteSource.h"
#include "platform/bmp/Canvas.h"
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {

// Where the rows of an uncompressed bitmap lie in the file.
struct RowLayout {
    std::uint64_t start = 0;   // the first row in file order
    std::uint64_t stride = 0;  // bytes per row, padded to 32 bits
};

// Throws EReadError unless the file, `fileSize` bytes long, holds every row the header
// declares from `start` on; checked before anything is allocated for the picture.
RowLayout LocateRows(std::uint64_t fileSize, std::uint64_t start, const InfoHeader& info);

// Reads only the rows that reach the canvas, each only as far as the canvas is wide.
void DecodeUncompressed(ByteSource& file, const RowLayout& layout, const InfoHeader& info,
                        const Palette& palette, const ChannelMasks& masks, const Canvas& canvas);

}  // namespace floater::platform::bmp::detail
