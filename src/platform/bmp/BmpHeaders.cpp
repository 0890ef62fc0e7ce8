// Reads BITMAPFILEHEADER and the info header variants.
//
// The Windows headers (40 bytes and up) share their first 40 bytes; the larger ones add
// masks and colour-space data this program does not use, except for the masks. The OS/2 2.x
// header comes in a 64-byte form that shares those 40 bytes, and a 16-byte short form that
// stops after the bit count, its missing fields taken as 0. OS/2 gives compression 3 and 4
// other meanings (Huffman 1D, RLE24), which are not read here.
#include "platform/bmp/BmpHeaders.h"

#include <limits>

#include "platform/bmp/Refusal.h"

namespace floater::platform::bmp::detail {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kShortOs2HeaderSize = 16;
constexpr std::uint32_t kOs2HeaderSize = 64;
constexpr std::uint32_t kCommonHeaderSize = 40;  // the part all Windows headers share

void RequireValid(bool valid) {
    if (!valid) {
        throw ERefusedBitmap(Refusal::NotValid);
    }
}

void RequireSupported(bool supported) {
    if (!supported) {
        throw ERefusedBitmap(Refusal::NotSupported);
    }
}

bool IsKnownHeaderSize(std::uint32_t size) {
    switch (size) {
        case kCoreHeaderSize:
        case kShortOs2HeaderSize:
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

// 2 bits per pixel came from Windows CE.
bool IsWindowsBitCount(std::uint16_t bitCount) {
    switch (bitCount) {
        case 1:
        case 2:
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

bool IsCoreBitCount(std::uint16_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

constexpr std::uint16_t kDeepColourBitCount = 64;  // 16 bits a channel, a form not read here

void CheckBitCount(std::uint16_t bitCount, bool core) {
    if (!core) {
        RequireSupported(bitCount != kDeepColourBitCount);
    }
    RequireValid(core ? IsCoreBitCount(bitCount) : IsWindowsBitCount(bitCount));
}

bool FitsBitCount(Compression compression, std::uint16_t bitCount) {
    switch (compression) {
        case Compression::Rgb:
            return true;  // every bit count already passed IsWindowsBitCount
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

bool IsReadCompression(std::uint32_t value, bool os2) {
    switch (static_cast<Compression>(value)) {
        case Compression::Rgb:
        case Compression::Rle8:
        case Compression::Rle4:
            return true;
        case Compression::BitFields:
        case Compression::AlphaBitFields:
            return !os2;
    }
    return false;
}

// Defined forms that are not read here: JPEG, PNG and the CMYK ones for Windows; Huffman 1D
// and RLE24 for OS/2, which knows no alpha bit fields.
bool IsUnreadCompression(std::uint32_t value, bool os2) {
    if (os2) {
        return value == 3 || value == 4;
    }
    return value == 4 || value == 5 || (value >= 11 && value <= 13);
}

// BITMAPCOREHEADER, 12 bytes: 16-bit unsigned width and height, no compression.
InfoHeader ReadCoreHeader(ByteReader& in) {
    InfoHeader info;
    info.size = kCoreHeaderSize;
    info.width = in.u16();
    RequireValid(info.width > 0);
    info.rows = in.u16();
    RequireValid(info.rows > 0);
    RequireValid(in.u16() == 1);  // planes
    info.bitCount = in.u16();
    CheckBitCount(info.bitCount, true);
    return info;
}

void ReadHeight(ByteReader& in, InfoHeader& info) {
    const std::int32_t height = in.i32();
    // -2^31 has no positive counterpart, so no row count can be made of it.
    RequireValid(height != 0 && height != std::numeric_limits<std::int32_t>::min());
    info.topDown = height < 0;
    info.rows = info.topDown ? -height : height;
}

void ReadCompression(ByteReader& in, InfoHeader& info) {
    const std::uint32_t value = in.u32();
    if (!IsReadCompression(value, info.isOs2())) {
        RequireSupported(!IsUnreadCompression(value, info.isOs2()));
        RequireValid(false);
    }
    info.compression = static_cast<Compression>(value);
    RequireValid(FitsBitCount(info.compression, info.bitCount));
    const bool rle = info.compression == Compression::Rle8 || info.compression == Compression::Rle4;
    RequireValid(!(rle && info.topDown));  // RLE streams are bottom-up by definition
}

// The masks of BITMAPV2INFOHEADER (52 bytes) and every larger Windows header; the alpha
// mask that follows from 56 bytes on is left with the rest of the header.
void ReadMasksInHeader(ByteReader& in, InfoHeader& info) {
    info.masks.red = in.u32();
    info.masks.green = in.u32();
    info.masks.blue = in.u32();
}

// BITMAPINFOHEADER (40 bytes), the headers that extend it, and both OS/2 2.x forms.
InfoHeader ReadWindowsHeader(ByteReader& in, std::uint32_t size) {
    InfoHeader info;
    info.size = size;
    info.width = in.i32();
    RequireValid(info.width > 0);
    ReadHeight(in, info);
    RequireValid(in.u16() == 1);  // planes
    info.bitCount = in.u16();
    CheckBitCount(info.bitCount, false);
    if (size == kShortOs2HeaderSize) {
        return info;
    }
    ReadCompression(in, info);
    in.skip(12);  // biSizeImage, biXPelsPerMeter, biYPelsPerMeter
    info.coloursUsed = in.u32();
    in.skip(4);  // biClrImportant
    std::uint32_t consumed = kCommonHeaderSize;
    if (size > kCommonHeaderSize && size != kOs2HeaderSize) {
        ReadMasksInHeader(in, info);
        consumed += 12;
    }
    in.skip(size - consumed);
    return info;
}

}  // namespace

FileHeader ReadFileHeader(ByteReader& in) {
    if (!in.has(kFileHeaderSize)) {
        throw EReadError();
    }
    const std::uint8_t b = in.u8();
    const std::uint8_t m = in.u8();
    RequireValid(b == 'B' && m == 'M');
    in.skip(8);  // bfSize, bfReserved1, bfReserved2
    return FileHeader{in.u32()};
}

InfoHeader ReadInfoHeader(ByteReader& in) {
    const std::uint32_t size = in.u32();
    RequireValid(IsKnownHeaderSize(size));
    if (size == kCoreHeaderSize) {
        return ReadCoreHeader(in);
    }
    return ReadWindowsHeader(in, size);
}

ChannelMasks ReadBitMasks(ByteReader& in, const InfoHeader& info) {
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
