// Reads RGBTRIPLE (core header) and RGBQUAD (all other headers) colour tables.
//
// A biClrUsed larger than the bit count can address is taken as a full table: the extra
// entries could never be shown, and a writer that over-declares still puts the pixels where
// bfOffBits says, which is honoured.
#include "platform/bmp/ColourTable.h"

namespace floater::platform::bmp::detail {
namespace {

std::uint32_t paletteEntries(const InfoHeader& info) {
    const std::uint32_t full = 1U << info.bitCount;
    if (info.isCore() || info.coloursUsed == 0 || info.coloursUsed > full) {
        return full;
    }
    return info.coloursUsed;
}

std::uint32_t readEntry(ByteReader& in, bool hasReservedByte) {
    const std::uint32_t blue = in.u8();
    const std::uint32_t green = in.u8();
    const std::uint32_t red = in.u8();
    if (hasReservedByte) {
        in.skip(1);
    }
    return red << 16 | green << 8 | blue;
}

}  // namespace

void readColourTable(ByteReader& in, const InfoHeader& info, Palette& palette) {
    palette.fill(0);
    if (info.bitCount > 8) {
        in.skip(std::uint64_t{info.coloursUsed} * 4);
        return;
    }
    const std::uint32_t entries = paletteEntries(info);
    const bool quads = !info.isCore();
    for (std::uint32_t i = 0; i < entries; ++i) {
        palette[i] = readEntry(in, quads);
    }
}

}  // namespace floater::platform::bmp::detail
