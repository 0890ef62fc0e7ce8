// The colour table of a bitmap, as the 0x00RRGGBB values its indices stand for.
//
// The table is always 256 entries long, whatever the file holds: entries the file does not
// define are black, so any 8-bit index can be looked up without a bounds check.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bmp/BmpHeaders.h"
#include "platform/bmp/ByteReader.h"

namespace floater::platform::bmp::detail {

using Palette = std::array<std::uint32_t, 256>;

// Reads the colour table that follows the headers and bit masks into `palette`. Up to
// 8 bits per pixel it is the palette; above, a table may still be present and is skipped.
// `pixelOffset` (bfOffBits) ends a core header's table early when it points inside it.
void ReadColourTable(ByteReader& in, const InfoHeader& info, std::uint32_t pixelOffset,
                     Palette& palette);

}  // namespace floater::platform::bmp::detail
