// Reads RGBTRIPLE (core header) and RGBQUAD (all other headers) colour tables.
//
// A biClrUsed larger than the bit count can address is taken as a full table: the extra
// entries could never be shown, and a writer that over-declares still puts the pixels where
// bfOffBits says, which is honoured.
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {
namespace {

constexpr std::uint32_t kCoreTableStart = 14 + 12;  // after the file and core headers
constexpr std::uint32_t kTripleSize = 3;

// The core header has no entry count, and OS/2 1.x writers put fewer than 2^bits entries
// when fewer are used: the pixels then start where bfOffBits says, inside the full table's
// room. An offset before the table (0 included) is a writer's mistake: the table is full.
std::uint32_t CoreEntries(std::uint32_t full, std::uint32_t pixelOffset) {
    if (pixelOffset < kCoreTableStart || pixelOffset >= kCoreTableStart + full * kTripleSize) {
        return full;
    }
    return (pixelOffset - kCoreTableStart) / kTripleSize;
}

std::uint32_t PaletteEntries(const InfoHeader& info, std::uint32_t pixelOffset) {
    const std::uint32_t full = 1U << info.bitCount;
    if (info.isCore()) {
        return CoreEntries(full, pixelOffset);
    }
    if (info.coloursUsed == 0 || info.coloursUsed > full) {
        return full;
    }
    return info.coloursUsed;
}

std::uint32_t ReadEntry(ByteReader& in, bool hasReservedByte) {
    const std::uint32_t blue = in.u8();
    const std::uint32_t green = in.u8();
    const std::uint32_t red = in.u8();
    if (hasReservedByte) {
        in.skip(1);
    }
    return red << 16 | green << 8 | blue;
}

}  // namespace

void ReadColourTable(ByteReader& in, const InfoHeader& info, std::uint32_t pixelOffset,
                     Palette& palette) {
    palette.fill(0);
    if (info.bitCount > 8) {
        in.skip(std::uint64_t{info.coloursUsed} * 4);
        return;
    }
    const std::uint32_t entries = PaletteEntries(info, pixelOffset);
    const bool quads = !info.isCore();
    for (std::uint32_t i = 0; i < entries; ++i) {
        palette[i] = ReadEntry(in, quads);
    }
}

}  // namespace floater::platform::bmp::detail
