/*
 * Builds one BMP file per form from a single picture and pairs it with the pixels a reader should
 * get from it. Each helper starts from FieldsFor, fills in what its form adds, such as a palette,
 * masks or a compression code, and hands the fields to WriteBmp. WriteFrameForms indexes the
 * colours once and shares the result among the palette forms, except the 1-bit one, which has its
 * own silhouette.
 */
#include "FrameForms.h"

#include "PixelPacking.h"
#include "support/BmpWriter.h"

namespace floater::bench {

namespace {

using testing::BmpFields;
using testing::PaddedRows;
using testing::WriteBmp;

constexpr std::uint32_t kInk = 0x2C244E;  // the figure's outline colour
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiBitFields = 3;

BmpFields FieldsFor(const Picture& picture, std::uint16_t bitCount) {
    BmpFields fields;
    fields.width = picture.width;
    fields.height = picture.height;
    fields.bitCount = bitCount;
    return fields;
}

Bytes TrueColour(const Picture& picture, int bytesPerPixel) {
    BmpFields fields = FieldsFor(picture, static_cast<std::uint16_t>(bytesPerPixel * 8));
    fields.pixels = PaddedRows(TrueColourRows(picture, bytesPerPixel));
    return WriteBmp(fields);
}

Bytes Indexed(const Picture& picture, const IndexedPicture& indexed, int bits) {
    BmpFields fields = FieldsFor(picture, static_cast<std::uint16_t>(bits));
    fields.palette = indexed.palette;
    // The header states the palette's real length, not the most the bit depth allows: 12 colours
    // are declared as 12 even at 8 bits.
    fields.coloursUsed = static_cast<std::uint32_t>(indexed.palette.size());
    fields.pixels = PaddedRows(PackIndices(indexed.rows, bits));
    return WriteBmp(fields);
}

Bytes RunLength8(const Picture& picture, const IndexedPicture& indexed) {
    BmpFields fields = FieldsFor(picture, 8);
    fields.compression = kBiRle8;
    fields.palette = indexed.palette;
    fields.coloursUsed = static_cast<std::uint32_t>(indexed.palette.size());
    // Run-length data has no fixed row length, so unlike the other forms it does not go through
    // PaddedRows.
    fields.pixels = EncodeRle8(indexed.rows);
    return WriteBmp(fields);
}

Bytes BitFields565(const Picture& picture) {
    BmpFields fields = FieldsFor(picture, 16);
    fields.compression = kBiBitFields;
    // Red takes the top 5 bits, green the middle 6 and blue the low 5.
    fields.masks = {0xF800, 0x07E0, 0x001F};
    fields.pixels = PaddedRows(Rgb565Rows(picture));
    return WriteBmp(fields);
}

std::vector<std::uint32_t> SilhouettePixels(const Picture& picture) {
    std::vector<std::uint32_t> shows = picture.pixels;
    // Only exact white stays; 0xFFFFFE already turns into ink. The 1-bit file is made with the
    // same ink, so the two must change together.
    for (std::uint32_t& pixel : shows) pixel = pixel == 0xFFFFFF ? pixel : kInk;
    return shows;
}

}  // namespace

std::vector<FrameForm> WriteFrameForms(const Picture& picture) {
    // The limit is 16 because the 4-bit form shares this palette and its indices cannot reach
    // further.
    const IndexedPicture indexed = IndexColours(picture, 16);
    const std::vector<std::uint32_t>& same = picture.pixels;
    return {
        {"24", "24-bit", TrueColour(picture, 3), same},
        {"32", "32-bit", TrueColour(picture, 4), same},
        {"8", "8-bit", Indexed(picture, indexed, 8), same},
        {"rle8", "8-bit RLE", RunLength8(picture, indexed), same},
        {"4", "4-bit", Indexed(picture, indexed, 4), same},
        {"1", "1-bit", Indexed(picture, Silhouette(picture, kInk), 1), SilhouettePixels(picture)},
        {"565", "16-bit 565", BitFields565(picture), same, 8},
    };
}

}  // namespace floater::bench
