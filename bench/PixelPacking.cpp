/*
 * Turns a picture into the pixel bytes of several bitmap encodings: palette indices, true colour,
 * 5-6-5 words, packed indices and RLE8. The functions that read a picture share one row walker,
 * which flips the rows into file order and leaves the bytes of a pixel to the caller's lambda.
 * Packing and RLE8 take index rows instead, so they come second, and they keep the row order they
 * are given.
 */
#include "PixelPacking.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace floater::bench {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// With a height of 200, file row 0 starts at pixel 199 * width. The pointer aims into the
// picture's own storage and is good only while that stays unchanged.
const std::uint32_t* RowStart(const Picture& picture, int fileRow) {
    const int y = picture.height - 1 - fileRow;  // files keep the bottom row first
    return picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
}

template <class PixelToBytes>
Rows MapRows(const Picture& picture, PixelToBytes&& append) {
    Rows rows(static_cast<std::size_t>(picture.height));
    for (int r = 0; r < picture.height; ++r) {
        const std::uint32_t* pixel = RowStart(picture, r);
        for (int x = 0; x < picture.width; ++x) append(pixel[x], rows[r]);
    }
    return rows;
}

// `from` must lie inside the row. The count stops at 255 because it is written as one byte, so 300
// equal bytes are coded as 255 and then 45.
std::size_t RunLength(const Bytes& row, std::size_t from) {
    std::size_t end = from + 1;
    while (end < row.size() && end - from < 255 && row[end] == row[from]) ++end;
    return end - from;
}

// The stretch from `from` up to where a run of three or more begins.
std::size_t LiteralLength(const Bytes& row, std::size_t from) {
    // A pair does not end the stretch: for 1 2 2 3 3 3 the result is 3. EncodeRow asks only where
    // the run is 1, so the result is at least 1 and its loop moves on.
    std::size_t end = from;
    while (end < row.size() && end - from < 255 && RunLength(row, end) < 3) ++end;
    return end - from;
}

void AppendLiteral(const Bytes& row, std::size_t from, std::size_t count, Bytes& out) {
    if (count < 3) {  // absolute mode needs three or more: short stretches are runs of one
        for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), {1, row[from + i]});
        return;
    }
    // After a 0, the values 0, 1 and 2 are codes of their own, so only counts from 3 up can stand
    // here. The bytes 7 8 9 become 0 3 7 8 9 0.
    out.insert(out.end(), {0, static_cast<std::uint8_t>(count)});
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(from),
               row.begin() + static_cast<std::ptrdiff_t>(from + count));
    if (count % 2 != 0) out.push_back(0);  // absolute runs end on a word boundary
}

void EncodeRow(const Bytes& row, Bytes& out) {
    std::size_t at = 0;
    while (at < row.size()) {
        const std::size_t run = RunLength(row, at);
        if (run >= 2) {
            out.insert(out.end(), {static_cast<std::uint8_t>(run), row[at]});
            at += run;
            continue;
        }
        const std::size_t literal = LiteralLength(row, at);
        AppendLiteral(row, at, literal, out);
        at += literal;
    }
}

}  // namespace

IndexedPicture IndexColours(const Picture& picture, std::size_t maxColours) {
    IndexedPicture indexed;
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    indexed.rows = MapRows(picture, [&](std::uint32_t colour, Bytes& row) {
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            // Indices are stored in one byte, so `maxColours` must not exceed 256.
            if (indexed.palette.size() == maxColours) {
                throw std::runtime_error("the frame has too many colours for a palette");
            }
            // The palette's size before the push is the new colour's index, so this has to precede
            // the push_back.
            found = indexOf.emplace(colour, indexed.palette.size()).first;
            indexed.palette.push_back(colour);
        }
        row.push_back(found->second);
    });
    return indexed;
}

IndexedPicture Silhouette(const Picture& picture, std::uint32_t ink) {
    IndexedPicture indexed;
    indexed.palette = {kWhite, ink};
    indexed.rows = MapRows(
        picture, [](std::uint32_t colour, Bytes& row) { row.push_back(colour == kWhite ? 0 : 1); });
    return indexed;
}

Rows TrueColourRows(const Picture& picture, int bytesPerPixel) {
    return MapRows(picture, [bytesPerPixel](std::uint32_t colour, Bytes& row) {
        row.insert(row.end(),
                   {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                    static_cast<std::uint8_t>(colour >> 16)});
        if (bytesPerPixel == 4) row.push_back(0);
    });
}

Rows Rgb565Rows(const Picture& picture) {
    return MapRows(picture, [](std::uint32_t colour, Bytes& row) {
        const std::uint32_t r = (colour >> 16) & 0xFF;
        const std::uint32_t g = (colour >> 8) & 0xFF;
        const std::uint32_t b = colour & 0xFF;
        // 0xFF8040 gives 31, 32 and 8, which join to 0xFC08 and are written as 08 FC.
        const std::uint32_t word = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        row.insert(row.end(),
                   {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
    });
}

Rows PackIndices(const Rows& indexRows, int bitsPerPixel) {
    const int perByte = 8 / bitsPerPixel;
    Rows packed;
    for (const Bytes& row : indexRows) {
        Bytes out((row.size() + perByte - 1) / perByte, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // At 4 bits the first pixel of a byte shifts by 4 and the second by 0. An index must
            // fit in `bitsPerPixel`, or its bits run into its neighbour's.
            const int shift = 8 - bitsPerPixel * (static_cast<int>(x % perByte) + 1);
            out[x / perByte] |= static_cast<std::uint8_t>(row[x] << shift);
        }
        packed.push_back(std::move(out));
    }
    return packed;
}

Bytes EncodeRle8(const Rows& indexRows) {
    Bytes out;
    for (std::size_t r = 0; r < indexRows.size(); ++r) {
        EncodeRow(indexRows[r], out);
        const bool last = r + 1 == indexRows.size();
        out.insert(out.end(), {0, static_cast<std::uint8_t>(last ? 1 : 0)});
    }
    return out;
}

}  // namespace floater::bench
