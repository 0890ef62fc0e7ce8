// Fixtures for where things lie in the file: row order, the pixel offset in its honoured and
// ignored forms, colour tables that are skipped, and files cut short inside each structure.
#include "support/BmpFixtures.h"

namespace floater::testing {
namespace {

// Byte 54, where the masks or the colour table start after a 40-byte header.
constexpr std::size_t kInfoEnd = 14 + 40;

// One row of three pixels over a two-colour table. The declared colour count is passed separately
// from the table. The indices 1, 0, 1 give kColours[2], kColours[1], kColours[2], which is
// kEightBitExpected.
BmpFields eightBit(std::uint32_t coloursUsed, Bytes pixels) {
    BmpFields f;
    f.width = 3;
    f.height = 1;
    f.bitCount = 8;
    f.coloursUsed = coloursUsed;
    f.palette = {kColours[1], kColours[2]};
    f.pixels = std::move(pixels);
    return f;
}

const std::vector<std::uint32_t> kEightBitExpected = {kColours[2], kColours[1], kColours[2]};

// Each row is one pixel of 3 bytes padded to 4. With a positive height the first stored row is the
// bottom one, so 0x123456 comes last in kTwentyFourBitExpected.
BmpFields twentyFourBit() {
    BmpFields f;
    f.width = 1;
    f.height = 2;
    f.bitCount = 24;
    f.pixels = PaddedRows({{0x56, 0x34, 0x12}, {0xEF, 0xCD, 0xAB}});
    return f;
}

const std::vector<std::uint32_t> kTwentyFourBitExpected = {0xABCDEF, 0x123456};

void addTopDown(std::vector<BmpFixture>& out) {
    BmpFields rgb = twentyFourBit();
    // The stored bytes are unchanged; only the sign differs, so the expected pixels swap places
    // while the expected height stays 2.
    rgb.height = -2;
    out.push_back(Picture("top_down_24bpp", WriteBmp(rgb), 1, 2, {0x123456, 0xABCDEF}));

    BmpFields indexed;
    indexed.width = 1;
    indexed.height = -3;
    indexed.bitCount = 8;
    indexed.palette = FullPalette(8);
    indexed.pixels = PaddedRows({{1}, {2}, {3}});
    out.push_back(Picture("top_down_8bpp", WriteBmp(indexed), 1, 3,
                          {IndexColour(1), IndexColour(2), IndexColour(3)}));

    BmpFields packed;
    packed.width = 2;
    packed.height = -2;
    packed.bitCount = 16;
    packed.compression = 3;
    packed.masks = {0xF800, 0x07E0, 0x001F};
    // Pixels are little-endian 16-bit values: 00 F8 is 0xF800, full red, and 1F 00 is 0x001F, full
    // blue. The second row holds full green and white.
    packed.pixels = PaddedRows({{0x00, 0xF8, 0x1F, 0x00}, {0xE0, 0x07, 0xFF, 0xFF}});
    out.push_back(Picture("top_down_bit_fields_565", WriteBmp(packed), 2, 2,
                          {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF}));
}

void addPixelOffsets(std::vector<BmpFixture>& out) {
    const Bytes indices = PaddedRows({{1, 0, 1}});
    BmpFields gap8 = eightBit(2, indices);
    // The extra bytes separate the pixels from the table, so a reader that ignored the offset and
    // went on from the table's end would start too early.
    gap8.gapBeforePixels = 3;
    out.push_back(Picture("offset_past_table_8bpp", WriteBmp(gap8), 3, 1, kEightBitExpected));

    BmpFields gap24 = twentyFourBit();
    gap24.gapBeforePixels = 7;
    out.push_back(
        Picture("offset_past_headers_24bpp", WriteBmp(gap24), 1, 2, kTwentyFourBitExpected));

    // An offset inside the headers or the table (or none) means right after the table.
    for (const auto& [name, offset] :
         {std::pair{"offset_zero_8bpp", 0U}, std::pair{"offset_inside_header_8bpp", 20U},
          std::pair{"offset_inside_table_8bpp", 58U}}) {
        // The headers end at 54 and the two 4-byte entries at 62, so 20 falls in the header and 58
        // in the table. All three files must give the same pixels.
        BmpFields f = eightBit(2, indices);
        f.pixelOffset = offset;
        out.push_back(Picture(name, WriteBmp(f), 3, 1, kEightBitExpected));
    }

    BmpFields core;
    core.headerSize = 12;
    core.width = 2;
    core.bitCount = 1;
    core.palette = {kColours[3], kColours[4]};
    // 0x40 is binary 0100 0000, so the leftmost two pixels are index 0 and then 1. Core tables use
    // 3-byte entries, so an assumed 4 would misplace the pixels, as no offset helps here.
    core.pixels = PaddedRows({{0x40}});
    core.pixelOffset = 0;
    out.push_back(
        Picture("offset_zero_core_1bpp", WriteBmp(core), 2, 1, {kColours[3], kColours[4]}));

    BmpFields beyond = twentyFourBit();
    // The file is far shorter than 4096 bytes, so nothing can be read at this offset.
    beyond.pixelOffset = 4096;
    out.push_back(Failure("offset_past_end_of_file", WriteBmp(beyond), Outcome::ReadError));
}

// Above 8 bits per pixel a table may still be there; with no usable offset the pixels follow it.
void addSkippedTables(std::vector<BmpFixture>& out) {
    BmpFields rgb = twentyFourBit();
    rgb.coloursUsed = 2;
    // White appears nowhere in the expected picture, so table entries mistaken for pixels would
    // show.
    rgb.palette = {0xFFFFFF, 0xFFFFFF};
    rgb.pixelOffset = 0;
    out.push_back(Picture("table_skipped_24bpp", WriteBmp(rgb), 1, 2, kTwentyFourBitExpected));

    BmpFields direct;
    direct.width = 1;
    direct.bitCount = 16;
    direct.coloursUsed = 1;
    direct.palette = {0xFFFFFF};
    // The value is 0x7C00. Without masks 16-bit pixels are 5-5-5, with red in bits 10 to 14, so
    // this is full red.
    direct.pixels = PaddedRows({{0x00, 0x7C}});
    direct.pixelOffset = 0;
    out.push_back(Picture("table_skipped_16bpp", WriteBmp(direct), 1, 1, {0xFF0000}));

    // Masks come before the table.
    BmpFields fields = direct;
    // The copy keeps the one-entry table and the zero offset, so the reader must pass both three
    // masks and a table to reach 0x001F, full blue.
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    fields.pixels = PaddedRows({{0x1F, 0x00}});
    out.push_back(Picture("masks_then_table_565", WriteBmp(fields), 1, 1, {0x0000FF}));

    // Alpha bit fields carry a fourth mask after a 40-byte header.
    BmpFields alpha;
    alpha.width = 1;
    alpha.bitCount = 32;
    alpha.compression = 6;
    // A reader that took only three masks would start the pixels 4 bytes early, on the fourth. The
    // pixel's alpha is 0, yet its colour is expected unchanged.
    alpha.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    alpha.pixels = {0x56, 0x34, 0x12, 0x00};
    alpha.pixelOffset = 0;
    out.push_back(Picture("alpha_bit_fields_offset_zero", WriteBmp(alpha), 1, 1, {0x123456}));

    BmpFields huge = twentyFourBit();
    // At 4 bytes an entry this table needs 17179869180 bytes, more than 32 bits can hold, so the
    // length has to be worked out in a wider type. The read must fail even though 24-bit pixels
    // use no table.
    huge.coloursUsed = 0xFFFFFFFF;
    out.push_back(Failure("table_longer_than_file_24bpp", WriteBmp(huge), Outcome::ReadError));
}

void addTruncations(std::vector<BmpFixture>& out) {
    // Six of the table's eight bytes remain, one entry and a half.
    out.push_back(Failure("ends_inside_colour_table",
                          Truncated(WriteBmp(eightBit(2, PaddedRows({{1, 0, 1}}))), kInfoEnd + 6),
                          Outcome::ReadError));
    BmpFields core;
    core.headerSize = 12;
    core.bitCount = 1;
    core.palette = {kColours[3], kColours[4]};
    core.pixels = PaddedRows({{0x80}});
    // Core entries take 3 bytes, so the 4 left after the header are one whole entry and the first
    // byte of the second.
    out.push_back(Failure("ends_inside_core_colour_table", Truncated(WriteBmp(core), 14 + 12 + 4),
                          Outcome::ReadError));

    BmpFields masks;
    masks.bitCount = 16;
    masks.compression = 3;
    masks.masks = {0xF800, 0x07E0, 0x001F};
    masks.pixels = PaddedRows({{0, 0}});
    // Two of the three masks are left whole and the third is missing.
    out.push_back(Failure("ends_inside_bit_masks", Truncated(WriteBmp(masks), kInfoEnd + 8),
                          Outcome::ReadError));
    masks.compression = 6;
    // The same fields now carry a fourth mask. The cut at 14 bytes past the header keeps three
    // masks, 12 bytes, and half of the fourth.
    masks.masks.push_back(0);
    out.push_back(Failure("ends_inside_alpha_mask", Truncated(WriteBmp(masks), kInfoEnd + 14),
                          Outcome::ReadError));

    // Every row must be there whole, padding included.
    const Bytes rgb = WriteBmp(twentyFourBit());
    // The byte removed is only padding, since the last row is 3 pixel bytes and 1 pad byte. All
    // colours are still present, yet the file must be refused.
    out.push_back(Failure("ends_inside_last_row_padding_24bpp", Truncated(rgb, rgb.size() - 1),
                          Outcome::ReadError));
    BmpFields twoRows = eightBit(2, PaddedRows({{1, 0, 1}, {0, 0, 0}}));
    // eightBit sets a height of 1, so it has to be raised to match the two rows given.
    twoRows.height = 2;
    const Bytes indexed = WriteBmp(twoRows);
    out.push_back(Failure("ends_inside_pixels_8bpp", Truncated(indexed, indexed.size() - 1),
                          Outcome::ReadError));
}

}  // namespace

std::vector<BmpFixture> LayoutFixtures() {
    std::vector<BmpFixture> out;
    addTopDown(out);
    addPixelOffsets(out);
    addSkippedTables(out);
    addTruncations(out);
    return out;
}

}  // namespace floater::testing
