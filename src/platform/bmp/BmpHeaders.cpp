// Reads BITMAPFILEHEADER and the info header variants.
//
// The Windows headers (40 bytes and up) share their first 40 bytes; the larger ones add
// masks and colour-space data this program does not use, except for the masks. The 64-byte
// OS/2 2.x header shares the first 40 bytes too, but gives compression 3 and 4 other
// meanings (Huffman 1D, RLE24) that are not supported.
#include "platform/bmp/BmpHeaders.h"

#include <limits>

#include "platform/base/Exceptions.h"

namespace floater::platform::bmp::detail {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kOs2HeaderSize = 64;
constexpr std::uint32_t kCommonHeaderSize = 40;  // the part all Windows headers share

void check(bool valid) {
    if (!valid) {
        throw EInvalidGraphic();
    }
}

bool isKnownHeaderSize(std::uint32_t size) {
    switch (size) {
        case kCoreHeaderSize:
        case kCommonHeaderSize:
        case 52:
        case 56:
        case kOs2HeaderSize:
        case 108:
        case 124:
            return true;
        default:
            return false;
    }
}

bool isWindowsBitCount(std::uint16_t bitCount) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

bool isCoreBitCount(std::uint16_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

bool fitsBitCount(Compression compression, std::uint16_t bitCount) {
    switch (compression) {
        case Compression::Rgb:
            return true;  // every bit count already passed isWindowsBitCount
        case Compression::Rle8:
            return bitCount == 8;
        case Compression::Rle4:
            return bitCount == 4;
        case Compression::BitFields:
        case Compression::AlphaBitFields:
            return bitCount == 16 || bitCount == 32;
    }
    return false;
}

// OS/2 2.x uses 3 and 4 for Huffman and RLE24, and knows no alpha bit fields.
bool isKnownCompression(std::uint32_t value, std::uint32_t headerSize) {
    const auto compression = static_cast<Compression>(value);
    switch (compression) {
        case Compression::Rgb:
        case Compression::Rle8:
        case Compression::Rle4:
            return true;
        case Compression::BitFields:
        case Compression::AlphaBitFields:
            return headerSize != kOs2HeaderSize;
    }
    return false;
}

// BITMAPCOREHEADER, 12 bytes: 16-bit unsigned width and height, no compression.
InfoHeader readCoreHeader(ByteReader& in) {
    InfoHeader info;
    info.size = kCoreHeaderSize;
    info.width = in.u16();
    check(info.width > 0);
    info.rows = in.u16();
    check(info.rows > 0);
    check(in.u16() == 1);  // planes
    info.bitCount = in.u16();
    check(isCoreBitCount(info.bitCount));
    return info;
}

void readHeight(ByteReader& in, InfoHeader& info) {
    const std::int32_t height = in.i32();
    // -2^31 has no positive counterpart, so no row count can be made of it.
    check(height != 0 && height != std::numeric_limits<std::int32_t>::min());
    info.topDown = height < 0;
    info.rows = info.topDown ? -height : height;
}

void readCompression(ByteReader& in, InfoHeader& info) {
    const std::uint32_t value = in.u32();
    check(isKnownCompression(value, info.size));
    info.compression = static_cast<Compression>(value);
    check(fitsBitCount(info.compression, info.bitCount));
    const bool rle = info.compression == Compression::Rle8 || info.compression == Compression::Rle4;
    check(!(rle && info.topDown));  // RLE streams are bottom-up by definition
}

// The masks of BITMAPV2INFOHEADER (52 bytes) and every larger Windows header; the alpha
// mask that follows from 56 bytes on is left with the rest of the header.
void readMasksInHeader(ByteReader& in, InfoHeader& info) {
    info.masks.red = in.u32();
    info.masks.green = in.u32();
    info.masks.blue = in.u32();
}

// BITMAPINFOHEADER (40 bytes) and the headers that extend it.
InfoHeader readWindowsHeader(ByteReader& in, std::uint32_t size) {
    InfoHeader info;
    info.size = size;
    info.width = in.i32();
    check(info.width > 0);
    readHeight(in, info);
    check(in.u16() == 1);  // planes
    info.bitCount = in.u16();
    check(isWindowsBitCount(info.bitCount));
    readCompression(in, info);
    in.skip(12);  // biSizeImage, biXPelsPerMeter, biYPelsPerMeter
    info.coloursUsed = in.u32();
    in.skip(4);  // biClrImportant
    std::uint32_t consumed = kCommonHeaderSize;
    if (size > kCommonHeaderSize && size != kOs2HeaderSize) {
        readMasksInHeader(in, info);
        consumed += 12;
    }
    in.skip(size - consumed);
    return info;
}

}  // namespace

FileHeader readFileHeader(ByteReader& in) {
    if (!in.has(kFileHeaderSize)) {
        throw EReadError();
    }
    const std::uint8_t b = in.u8();
    const std::uint8_t m = in.u8();
    check(b == 'B' && m == 'M');
    in.skip(8);  // bfSize, bfReserved1, bfReserved2
    return FileHeader{in.u32()};
}

InfoHeader readInfoHeader(ByteReader& in) {
    const std::uint32_t size = in.u32();
    check(isKnownHeaderSize(size));
    if (size == kCoreHeaderSize) {
        return readCoreHeader(in);
    }
    return readWindowsHeader(in, size);
}

ChannelMasks readBitMasks(ByteReader& in, const InfoHeader& info) {
    if (!info.hasBitFields()) {
        if (info.bitCount == 16) {
            return ChannelMasks{0x7C00, 0x03E0, 0x001F};
        }
        return ChannelMasks{0xFF0000, 0x00FF00, 0x0000FF};
    }
    if (info.size != kCommonHeaderSize) {
        return info.masks;
    }
    ChannelMasks masks;
    masks.red = in.u32();
    masks.green = in.u32();
    masks.blue = in.u32();
    if (info.compression == Compression::AlphaBitFields) {
        in.skip(4);
    }
    return masks;
}

}  // namespace floater::platform::bmp::detail
