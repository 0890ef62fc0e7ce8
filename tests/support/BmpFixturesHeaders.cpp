// Fixtures for the file header and each info header: one small picture in every header form,
// and each field a header can get wrong, or end inside.
#include <string>

#include "support/BmpFixtures.h"

namespace floater::testing {
namespace {

constexpr std::size_t kInfoAt = 14;  // the info header follows the 14-byte file header
constexpr std::uint32_t kCore = 12;

// The same 2 x 2 picture in every header, so only the header differs.
const std::vector<std::uint32_t> kSquare = {0xFF0000, 0x0000FF, 0x123456, 0xABCDEF};

// The valid starting point that the other fixtures damage. Rows are stored bottom first and each
// pixel as blue, green, red, so 56 34 12 is 0x123456, the third pixel of kSquare. Each row has 6
// bytes of pixels and needs 2 more to reach a multiple of four.
BmpFields square(std::uint32_t headerSize) {
    BmpFields fields;
    fields.headerSize = headerSize;
    fields.width = 2;
    fields.height = 2;
    fields.bitCount = 24;
    // This picks 52, 56, 108 and 124 from kHeaderSizes. A reader that wrongly applied these
    // one-bit masks to 24-bit pixels would not produce kSquare.
    if (headerSize > 40 && headerSize != 64) {
        fields.masks = {0x1, 0x2, 0x4, 0x8};  // held in the header, unused without bit fields
    }
    fields.pixels = PaddedRows({{0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB},    // bottom row
                                {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}});  // top row
    return fields;
}

// The change is made to the fields before writing, unlike the Patched helpers, which alter bytes
// of a finished file.
template <class Change>
Bytes squareWith(std::uint32_t headerSize, Change change) {
    BmpFields fields = square(headerSize);
    change(fields);
    return WriteBmp(fields);
}

const std::vector<std::uint32_t> kHeaderSizes = {12, 16, 40, 52, 56, 64, 108, 124};

// Each size gives a readable file and one that stops a byte before the header ends. For size 12
// the cut is at 14 + 12 - 1 = 25 bytes.
void addEveryHeaderForm(std::vector<BmpFixture>& out) {
    for (const std::uint32_t size : kHeaderSizes) {
        const Bytes file = WriteBmp(square(size));
        const std::string stem = "header_" + std::to_string(size);
        out.push_back(Picture(stem + "_24bpp", file, 2, 2, kSquare));
        out.push_back(Failure(stem + "_ends_inside", Truncated(file, kInfoAt + size - 1),
                              Outcome::ReadError));
    }
}

void addFileHeaderFailures(std::vector<BmpFixture>& out) {
    const Bytes valid = WriteBmp(square(40));
    // A file of no bytes is expected to read as a 0 x 0 picture, while a single byte is already a
    // read error.
    out.push_back(Picture("empty_file", {}, 0, 0, {}));
    out.push_back(Failure("one_byte", {'B'}, Outcome::ReadError));
    out.push_back(Failure("thirteen_bytes", Truncated(valid, 13), Outcome::ReadError));
    // A short file header is a read error even when its first bytes are not BM, so length is
    // judged before signature.
    out.push_back(Failure("thirteen_bytes_not_bm", Bytes(13, 'X'), Outcome::ReadError));
    out.push_back(Failure("file_header_only", Truncated(valid, 14), Outcome::ReadError));
    // Sixteen bytes leave only two of the four that hold the header size.
    out.push_back(Failure("ends_inside_header_size", Truncated(valid, 16), Outcome::ReadError));
    out.push_back(Failure("signature_ba", Patched8(valid, 1, 'A'), Outcome::NotValid));
    // Both letters are patched, so the file starts with bm: the signature is case-sensitive.
    out.push_back(Failure("signature_lowercase", Patched8(Patched8(valid, 0, 'b'), 1, 'm'),
                          Outcome::NotValid));
}

void addUnknownHeaderSizes(std::vector<BmpFixture>& out) {
    const Bytes valid = WriteBmp(square(40));
    // Only the size field is patched; the bytes after it are still those of a 40-byte header. The
    // values include neighbours of accepted sizes, such as 15 beside 16 and 41 beside 40, and both
    // ends of the 32-bit range.
    for (const std::uint32_t size : {0U, 15U, 20U, 41U, 100U, 128U, 0xFFFFFFFFU}) {
        out.push_back(Failure("header_size_" + std::to_string(size),
                              Patched32(valid, kInfoAt, size), Outcome::NotValid));
    }
    // Judged as soon as read: the rest of the header need not be there.
    out.push_back(Failure("header_size_20_ends_after_size",
                          Truncated(Patched32(valid, kInfoAt, 20), kInfoAt + 4),
                          Outcome::NotValid));
}

void addBadGeometry(std::vector<BmpFixture>& out) {
    // The 12-byte header stores width and height in 16 bits and the 40-byte one in 32, so the same
    // mistakes are tried in both. The signed cases after the loop use only the wider form.
    for (const std::uint32_t size : {kCore, 40U}) {
        const std::string stem = size == kCore ? "core_" : "info_";
        out.push_back(Failure(stem + "planes_0", squareWith(size, [](auto& f) { f.planes = 0; }),
                              Outcome::NotValid));
        out.push_back(Failure(stem + "planes_2", squareWith(size, [](auto& f) { f.planes = 2; }),
                              Outcome::NotValid));
        out.push_back(Failure(stem + "width_0", squareWith(size, [](auto& f) { f.width = 0; }),
                              Outcome::NotValid));
        out.push_back(Failure(stem + "height_0", squareWith(size, [](auto& f) { f.height = 0; }),
                              Outcome::NotValid));
    }
    out.push_back(Failure("info_width_negative", squareWith(40, [](auto& f) { f.width = -2; }),
                          Outcome::NotValid));
    // A negative height means top-down rows, but this one has no positive counterpart in 32 bits,
    // so it cannot give a row count and must be refused.
    out.push_back(Failure("info_height_int_min",
                          squareWith(40, [](auto& f) { f.height = INT32_MIN; }),
                          Outcome::NotValid));
    // Fields are judged in file order: a bad field counts only if it was read whole.
    const Bytes planes2 = squareWith(40, [](auto& f) { f.planes = 2; });
    out.push_back(
        Failure("planes_2_ends_after_planes", Truncated(planes2, kInfoAt + 14), Outcome::NotValid));
    out.push_back(Failure("planes_2_ends_inside_planes", Truncated(planes2, kInfoAt + 13),
                          Outcome::ReadError));
}

void addBadBitCounts(std::vector<BmpFixture>& out) {
    for (const std::uint16_t bits : {0, 3, 48}) {
        out.push_back(Failure("info_bit_count_" + std::to_string(bits),
                              squareWith(40, [&](auto& f) { f.bitCount = bits; }),
                              Outcome::NotValid));
    }
    // 64 bits is the one count here expected as NotSupported instead of NotValid.
    out.push_back(Failure("info_bit_count_64", squareWith(40, [](auto& f) { f.bitCount = 64; }),
                          Outcome::NotSupported));
    // These counts are refused because of the 12-byte header. The layout fixtures expect pictures
    // from 16 and 32 bits under a 40-byte header.
    for (const std::uint16_t bits : {2, 16, 32}) {
        out.push_back(Failure("core_bit_count_" + std::to_string(bits),
                              squareWith(kCore, [&](auto& f) { f.bitCount = bits; }),
                              Outcome::NotValid));
    }
    // The bit count ends at byte 16 of the info header, so it must be refused before the
    // compression field is read.
    out.push_back(Failure("bit_count_3_ends_after_bit_count",
                          Truncated(squareWith(40, [](auto& f) { f.bitCount = 3; }), kInfoAt + 16),
                          Outcome::NotValid));
}

// The outcome defaults to NotValid, so a row names one only when it differs. The header size
// matters as much as the number: compression 3 means bit fields under a 40-byte header but Huffman
// coding under the 64-byte one.
struct CompressionCase {
    const char* name;
    std::uint32_t headerSize;
    std::uint32_t compression;
    std::uint16_t bitCount;
    Outcome outcome = Outcome::NotValid;
};

constexpr Outcome kUnread = Outcome::NotSupported;

// Compressions defined but not read here, unknown ones, and known ones with a bit count
// they cannot carry.
constexpr CompressionCase kBadCompressions[] = {
    {"compression_jpeg", 40, 4, 24, kUnread},
    {"compression_png", 40, 5, 24, kUnread},
    {"compression_cmyk", 108, 11, 32, kUnread},
    {"compression_7", 108, 7, 24},
    {"compression_max", 40, 0xFFFFFFFF, 24},
    {"os2_compression_huffman", 64, 3, 1, kUnread},
    {"os2_compression_rle24", 64, 4, 24, kUnread},
    {"os2_compression_alpha_bit_fields", 64, 6, 32},
    {"rle8_with_4bpp", 40, 1, 4},
    {"rle8_with_24bpp", 40, 1, 24},
    {"rle4_with_8bpp", 40, 2, 8},
    {"rle4_with_1bpp", 40, 2, 1},
    {"bit_fields_with_24bpp", 40, 3, 24},
    {"bit_fields_with_8bpp", 40, 3, 8},
    {"alpha_bit_fields_with_24bpp", 40, 6, 24},
};

void addBadCompressions(std::vector<BmpFixture>& out) {
    for (const CompressionCase& c : kBadCompressions) {
        out.push_back(Failure(c.name,
                              squareWith(c.headerSize,
                                         [&](auto& f) {
                                             f.compression = c.compression;
                                             f.bitCount = c.bitCount;
                                             // Every case gets the same three non-overlapping
                                             // 5-6-5 masks, so the masks are not what sets one
                                             // case apart from another.
                                             f.masks = {0xF800, 0x07E0, 0x001F};
                                         }),
                              c.outcome));
    }
}

}  // namespace

// All helpers append to one vector, so the order of these calls is the order of the fixtures.
std::vector<BmpFixture> HeaderFixtures() {
    std::vector<BmpFixture> out;
    addEveryHeaderForm(out);
    addFileHeaderFailures(out);
    addUnknownHeaderSizes(out);
    addBadGeometry(out);
    addBadBitCounts(out);
    addBadCompressions(out);
    return out;
}

}  // namespace floater::testing
