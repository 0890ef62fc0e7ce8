// Fixtures for each pixel format: indexed 1/2/4/8 bits with full and short colour tables,
// direct 16/24/32 bits, and bit fields of common, wide, narrow, scattered and empty masks.
// Expected colours are worked out by hand: a channel v of maximum m becomes round(v*255/m).
#include <array>

#include "support/BmpFixtures.h"

namespace floater::testing {
namespace {

constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
const std::vector<std::uint32_t> kMasks565 = {0xF800, 0x07E0, 0x001F};

BmpFields fields(std::int32_t width, std::int32_t height, std::uint16_t bitCount, Bytes pixels) {
    BmpFields f;
    f.width = width;
    f.height = height;
    f.bitCount = bitCount;
    f.pixels = std::move(pixels);
    return f;
}

Bytes pixels16(const std::vector<std::uint16_t>& values) {
    Bytes row;
    for (const std::uint16_t v : values) {
        row.push_back(static_cast<std::uint8_t>(v));
        row.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return PaddedRows({row});
}

Bytes pixels32(const std::vector<std::uint32_t>& values) {
    Bytes row;
    for (const std::uint32_t v : values) {
        for (int shift = 0; shift < 32; shift += 8) {
            row.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    return row;
}

BmpFixture bitFields(const char* name, std::uint16_t bitCount, std::vector<std::uint32_t> masks,
                     Bytes pixels, std::vector<std::uint32_t> expected,
                     std::uint32_t headerSize = 40) {
    BmpFields f =
        fields(static_cast<std::int32_t>(expected.size()), 1, bitCount, std::move(pixels));
    f.headerSize = headerSize;
    f.compression = masks.size() == 4 && headerSize == 40 ? kAlphaBitFields : kBitFields;
    f.masks = std::move(masks);
    return Picture(name, WriteBmp(f), f.width, 1, std::move(expected));
}

void addIndexed(std::vector<BmpFixture>& out) {
    const std::uint32_t a = kColours[4];
    const std::uint32_t b = kColours[5];
    BmpFields core = fields(3, 2, 1, PaddedRows({{0xA0}, {0x60}}));  // bottom 1 0 1, top 0 1 1
    core.headerSize = 12;
    core.palette = {a, b};
    out.push_back(Picture("core_1bpp", WriteBmp(core), 3, 2, {a, b, b, b, a, b}));

    BmpFields core4 = fields(3, 1, 4, PaddedRows({{0x2F, 0x10}}));
    core4.headerSize = 12;
    core4.palette = ColourPalette();
    out.push_back(
        Picture("core_4bpp", WriteBmp(core4), 3, 1, {kColours[2], kColours[15], kColours[1]}));

    BmpFields core8 = fields(2, 2, 8, PaddedRows({{0, 255}, {128, 7}}));
    core8.headerSize = 12;
    core8.palette = FullPalette(8);
    out.push_back(Picture("core_8bpp", WriteBmp(core8), 2, 2,
                          {IndexColour(128), IndexColour(7), IndexColour(0), IndexColour(255)}));

    // Nine pixels, so the row crosses a byte boundary.
    BmpFields one = fields(9, 2, 1, PaddedRows({{0x81, 0x80}, {0x7E, 0x00}}));
    one.palette = {a, b};
    out.push_back(Picture("info_1bpp", WriteBmp(one), 9, 2,
                          {a, b, b, b, b, b, b, a, a, b, a, a, a, a, a, a, b, b}));

    // Five pixels, so the row crosses a byte boundary: bottom 0 1 2 3 1, top 3 2 1 0 2.
    const std::vector<std::uint32_t> p2 = {kColours[10], kColours[11], kColours[12], kColours[13]};
    BmpFields two = fields(5, 2, 2, PaddedRows({{0x1B, 0x40}, {0xE4, 0x80}}));
    two.palette = p2;
    out.push_back(Picture("info_2bpp", WriteBmp(two), 5, 2,
                          {p2[3], p2[2], p2[1], p2[0], p2[2], p2[0], p2[1], p2[2], p2[3], p2[1]}));

    // The short OS/2 2.x header stops after the bit count; its table is of RGBQUADs.
    BmpFields os2 = fields(3, 1, 8, PaddedRows({{1, 2, 255}}));
    os2.headerSize = 16;
    os2.palette = FullPalette(8);
    out.push_back(Picture("os2_short_header_8bpp", WriteBmp(os2), 3, 1,
                          {IndexColour(1), IndexColour(2), IndexColour(255)}));

    BmpFields four = fields(5, 2, 4, PaddedRows({{0x12, 0x34, 0x50}, {0xFE, 0xDC, 0xB0}}));
    four.palette = ColourPalette();
    out.push_back(Picture("info_4bpp", WriteBmp(four), 5, 2,
                          {kColours[15], kColours[14], kColours[13], kColours[12], kColours[11],
                           kColours[1], kColours[2], kColours[3], kColours[4], kColours[5]}));

    BmpFields eight = fields(3, 2, 8, PaddedRows({{1, 2, 3}, {250, 0, 128}}));
    eight.palette = FullPalette(8);
    out.push_back(Picture("info_8bpp", WriteBmp(eight), 3, 2,
                          {IndexColour(250), IndexColour(0), IndexColour(128), IndexColour(1),
                           IndexColour(2), IndexColour(3)}));
}

// biClrUsed below the full size: the table is that long, and indices past it are black.
void addShortPalettes(std::vector<BmpFixture>& out) {
    const std::uint32_t a = kColours[6];
    const std::uint32_t b = kColours[9];
    BmpFields eight = fields(4, 1, 8, PaddedRows({{0, 1, 2, 255}}));
    eight.coloursUsed = 2;
    eight.palette = {a, b};
    out.push_back(Picture("short_palette_8bpp", WriteBmp(eight), 4, 1, {a, b, 0, 0}));

    BmpFields four = fields(4, 1, 4, PaddedRows({{0x01, 0x23}}));
    four.coloursUsed = 3;
    four.palette = {kColours[1], kColours[2], kColours[3]};
    out.push_back(Picture("short_palette_4bpp", WriteBmp(four), 4, 1,
                          {kColours[1], kColours[2], kColours[3], 0}));

    BmpFields one = fields(2, 1, 1, PaddedRows({{0x80}}));
    one.coloursUsed = 1;
    one.palette = {a};
    out.push_back(Picture("short_palette_1bpp", WriteBmp(one), 2, 1, {0, a}));

    BmpFields two = fields(4, 1, 2, PaddedRows({{0x1B}}));
    two.coloursUsed = 3;
    two.palette = {kColours[1], kColours[2], kColours[3]};
    out.push_back(Picture("short_palette_2bpp", WriteBmp(two), 4, 1,
                          {kColours[1], kColours[2], kColours[3], 0}));

    // A core header has no entry count: a table shorter than 2^bits ends where bfOffBits
    // (written right after it) says, and the indices past it are black.
    std::vector<std::uint32_t> palette252 = FullPalette(8);
    palette252.resize(252);
    BmpFields core8 = fields(4, 1, 8, PaddedRows({{251, 0, 7, 255}}));
    core8.headerSize = 12;
    core8.palette = palette252;
    out.push_back(Picture("core_8bpp_252_entries", WriteBmp(core8), 4, 1,
                          {IndexColour(251), IndexColour(0), IndexColour(7), 0}));
    BmpFields core4 = fields(2, 1, 4, PaddedRows({{0x1E}}));
    core4.headerSize = 12;
    core4.palette = {kColours[1], kColours[2], kColours[3]};
    out.push_back(Picture("core_4bpp_3_entries", WriteBmp(core4), 2, 1, {kColours[2], 0}));

    // More entries declared than 1 bit can address: only the first two can ever show.
    BmpFields over = fields(2, 1, 1, PaddedRows({{0x40}}));
    over.coloursUsed = 5;
    over.palette = {a, b, kColours[1], kColours[2], kColours[3]};
    out.push_back(Picture("palette_longer_than_bit_count", WriteBmp(over), 2, 1, {a, b}));
}

void addDirect(std::vector<BmpFixture>& out) {
    out.push_back(
        Picture("info_16bpp_555",
                WriteBmp(fields(5, 1, 16, pixels16({0x7FFF, 0x7C00, 0x03E0, 0x0001, 0xC210}))), 5,
                1, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x000008, 0x848484}));

    const Bytes rows24 = PaddedRows({{0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x00, 0x00, 0x00},
                                     {0xFF, 0xFF, 0xFF, 0x03, 0x02, 0x01, 0xBA, 0xDC, 0xFE}});
    out.push_back(Picture("info_24bpp", WriteBmp(fields(3, 2, 24, rows24)), 3, 2,
                          {0xFFFFFF, 0x010203, 0xFEDCBA, 0x123456, 0xABCDEF, 0x000000}));

    // Nine pixels: two groups of four read as whole words, and one left over.
    std::vector<std::uint32_t> nine;
    Bytes row9;
    for (std::uint32_t i = 0; i < 9; ++i) {
        const std::uint32_t rgb = 0x10305 * (i + 1) ^ (0xA0 << (i % 3 * 8));
        nine.push_back(rgb);
        row9.insert(row9.end(),
                    {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb >> 16)});
    }
    out.push_back(Picture("info_24bpp_whole_words_and_rest",
                          WriteBmp(fields(9, 1, 24, PaddedRows({row9}))), 9, 1, nine));

    // The fourth byte differs in every pixel and never shows.
    const Bytes rows32 = PaddedRows({{0x56, 0x34, 0x12, 0xFF, 0xEF, 0xCD, 0xAB, 0x7F},
                                     {0x00, 0x00, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x80}});
    out.push_back(Picture("info_32bpp", WriteBmp(fields(2, 2, 32, rows32)), 2, 2,
                          {0xFF0000, 0x030201, 0x123456, 0xABCDEF}));

    // Masks held in a V5 header are ignored without bit-field compression.
    BmpFields v5 = fields(1, 1, 32, pixels32({0x00123456}));
    v5.headerSize = 124;
    v5.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
    out.push_back(Picture("v5_32bpp_rgb_ignores_masks", WriteBmp(v5), 1, 1, {0x123456}));
}

// A channel's value and what it shows as, round(v * 255 / max), worked out by hand.
struct ChannelCase {
    std::uint32_t value;
    std::uint32_t channel;
};
constexpr std::array<ChannelCase, 9> kFiveBit = {
    {{0, 0}, {1, 8}, {2, 16}, {3, 25}, {15, 123}, {16, 132}, {29, 239}, {30, 247}, {31, 255}}};
constexpr std::array<ChannelCase, 8> kSixBit = {
    {{0, 0}, {1, 4}, {2, 8}, {31, 125}, {32, 130}, {61, 247}, {62, 251}, {63, 255}}};

void addBitFields(std::vector<BmpFixture>& out) {
    const Bytes pixels565 = pixels16({0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0400, 0x0821});
    const std::vector<std::uint32_t> expected565 = {0xFFFFFF, 0xFF0000, 0x00FF00,
                                                    0x0000FF, 0x008200, 0x080408};
    out.push_back(bitFields("bit_fields_565", 16, kMasks565, pixels565, expected565));
    // 67 pixels to a row (groups of eight and a rest), each channel from these tables.
    std::vector<std::uint16_t> row565;
    std::vector<std::uint32_t> expectedRow565;
    std::vector<std::uint16_t> row555;
    std::vector<std::uint32_t> expectedRow555;
    for (std::size_t i = 0; i < 67; ++i) {
        const ChannelCase& r = kFiveBit[i % kFiveBit.size()];
        const ChannelCase& g = kSixBit[i % kSixBit.size()];
        const ChannelCase& g5 = kFiveBit[(i + 3) % kFiveBit.size()];
        const ChannelCase& b = kFiveBit[(i + 5) % kFiveBit.size()];
        row565.push_back(static_cast<std::uint16_t>(r.value << 11 | g.value << 5 | b.value));
        expectedRow565.push_back(r.channel << 16 | g.channel << 8 | b.channel);
        row555.push_back(static_cast<std::uint16_t>(r.value << 10 | g5.value << 5 | b.value));
        expectedRow555.push_back(r.channel << 16 | g5.channel << 8 | b.channel);
    }
    out.push_back(
        bitFields("bit_fields_565_table", 16, kMasks565, pixels16(row565), expectedRow565));
    out.push_back(bitFields("bit_fields_555_table", 16, {0x7C00, 0x03E0, 0x001F}, pixels16(row555),
                            expectedRow555));
    out.push_back(bitFields("v2_bit_fields_565", 16, kMasks565, pixels565, expected565, 52));
    out.push_back(
        bitFields("bit_fields_zero_mask", 16, {0, 0x07E0, 0x001F}, pixels16({0xFFFF}), {0x00FFFF}));
    out.push_back(bitFields("v4_bit_fields_444", 16, {0x0F00, 0x00F0, 0x000F},
                            pixels16({0x0FFF, 0x0F80, 0xF123}), {0xFFFFFF, 0xFF8800, 0x112233},
                            108));
    // 10-bit channels are computed rather than looked up; the top two bits are unused.
    out.push_back(bitFields("bit_fields_101010", 32, {0x3FF00000, 0x000FFC00, 0x000003FF},
                            pixels32({0xC0000000 | 1023U << 20 | 512U << 10 | 1,
                                      2U << 20 | 1023U << 10 | 1021, 3U << 20 | 4U << 10 | 513}),
                            {0xFF8000, 0x00FFFF, 0x010180}));
    // One bit, three bits and a mask with a hole in it (0b101: values 0, 1, 4, 5 of 5).
    out.push_back(bitFields("bit_fields_narrow_and_scattered", 32, {0x00010000, 0x00000700, 0x5},
                            pixels32({0x00010705, 0x00000301, 0xFFFEF8FA, 0x00000204}),
                            {0xFFFFFF, 0x006D33, 0x000000, 0x0049CC}));
    out.push_back(bitFields("v3_bit_fields_rgbx", 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000},
                            pixels32({0x78563412}), {0x123456}, 56));
    out.push_back(bitFields("v5_bit_fields_16bit_channel", 32, {0x0000FFFF, 0x00FF0000, 0xFF000000},
                            pixels32({0xFF008000, 0x80FFFFFF}), {0x8000FF, 0xFFFF80}, 124));
    out.push_back(bitFields("alpha_bit_fields", 32, {0x0000FF00, 0x00FF0000, 0xFF000000, 0xFF},
                            pixels32({0x11223344, 0xFFFFFF00}), {0x332211, 0xFFFFFF}));
}

}  // namespace

std::vector<BmpFixture> PixelFormatFixtures() {
    std::vector<BmpFixture> out;
    addIndexed(out);
    addShortPalettes(out);
    addDirect(out);
    addBitFields(out);
    return out;
}

}  // namespace floater::testing
