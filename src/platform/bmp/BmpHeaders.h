// The header structures at the start of a bitmap file, read and checked field by field.
//
// Each field is judged the moment it is read, so a file that is both malformed and short
// fails on whichever comes first in file order, and nothing later is computed from a field
// that has not been checked.
#pragma once

#include <cstdint>

#include "platform/bmp/ByteReader.h"

namespace floater::platform::bmp::detail {

enum class Compression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6,  // bit fields with an alpha mask, which this program ignores
};

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

// BITMAPFILEHEADER, 14 bytes. Only the pixel offset matters; the declared file size is
// wrong in too many files to be trusted.
struct FileHeader {
    std::uint32_t pixelOffset = 0;  // bfOffBits
};

// The info header in any of its sizes, reduced to what decoding needs.
struct InfoHeader {
    std::uint32_t size = 0;  // 12 (core), 16 or 64 (OS/2 2.x), 40, 52, 56, 108 (V4), 124 (V5)
    std::int32_t width = 0;  // > 0
    std::int32_t rows = 0;   // |biHeight| > 0
    bool topDown = false;    // biHeight < 0
    std::uint16_t bitCount = 0;
    Compression compression = Compression::Rgb;
    std::uint32_t coloursUsed = 0;  // biClrUsed as written; 0 means a full table up to 8 bpp
    ChannelMasks masks;             // only when the header itself holds them (52 bytes and up)

    [[nodiscard]] bool isCore() const { return size == 12; }
    [[nodiscard]] bool isOs2() const { return size == 16 || size == 64; }
    [[nodiscard]] bool hasBitFields() const {
        return compression == Compression::BitFields || compression == Compression::AlphaBitFields;
    }
};

// Throw EReadError where the file ends inside them, and ERefusedBitmap for a field that is
// not valid or names a form that is not read here.
FileHeader ReadFileHeader(ByteReader& in);
InfoHeader ReadInfoHeader(ByteReader& in);

// The channel masks a 16- or 32-bit pixel is decoded with: the bit fields where the
// compression says so (read here when they follow a 40-byte header), else 5-5-5 or 8-8-8.
ChannelMasks ReadBitMasks(ByteReader& in, const InfoHeader& info);

}  // namespace floater::platform::bmp::detail
