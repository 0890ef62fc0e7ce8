// The pixel data of each bitmap form, built from a picture: rows in file order (bottom row
// first), each unpadded. tests/support's writer pads them and adds the headers.
#pragma once

#include <cstdint>
#include <vector>

#include "FrameForms.h"

namespace floater::bench {

using Rows = std::vector<Bytes>;

struct IndexedPicture {
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    Rows rows;                           // one index byte per pixel, file order
};

// Indices into a palette of the picture's distinct colours, in order of first use.
// Throws std::runtime_error when there are more than `maxColours`.
IndexedPicture IndexColours(const Picture& picture, std::size_t maxColours);
// White stays white (index 0); every other colour becomes `ink` (index 1).
IndexedPicture Silhouette(const Picture& picture, std::uint32_t ink);

Rows TrueColourRows(const Picture& picture, int bytesPerPixel);  // B, G, R (, 0)
Rows Rgb565Rows(const Picture& picture);                         // little-endian words
Rows PackIndices(const Rows& indexRows, int bitsPerPixel);       // 1, 4 or 8, high bits first

// RLE8 pixel data: runs of one index as encoded runs, mixed stretches in absolute mode, an
// end-of-line after every row but the last and an end-of-bitmap after it.
Bytes EncodeRle8(const Rows& indexRows);

}  // namespace floater::bench
