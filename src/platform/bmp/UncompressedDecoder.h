// Decodes uncompressed and bit-field pixel data (BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS).
#pragma once

#include <cstdint>
#include <span>

#include "platform/bmp/BmpHeaders.h"
#include "platform/bmp/Canvas.h"
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {

// Where the rows of an uncompressed bitmap lie in the file.
struct RowLayout {
    std::span<const std::uint8_t> data;  // holds at least stride * rows bytes
    std::uint64_t stride = 0;            // bytes per row, padded to 32 bits
};

// Throws EReadError unless `data` holds every row the header declares; checked before
// anything is allocated for the picture.
RowLayout locateRows(std::span<const std::uint8_t> data, const InfoHeader& info);

void decodeUncompressed(const RowLayout& layout, const InfoHeader& info, const Palette& palette,
                        const ChannelMasks& masks, const Canvas& canvas);

}  // namespace floater::platform::bmp::detail
