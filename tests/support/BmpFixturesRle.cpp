// Fixtures for RLE8 and RLE4 streams: encoded and absolute runs (with and without their pad
// byte), end of line, end of bitmap, deltas, clipping at the row end, streams that may stop
// without an end mark, and streams that are cut short.
//
// Streams are written bottom row first, as stored; expectations are top row first.
#include "support/BmpFixtures.h"

namespace floater::testing {
namespace {

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr auto c = kColours;

Bytes rle(std::uint32_t compression, std::int32_t width, std::int32_t height, Bytes stream,
          std::vector<std::uint32_t> palette = ColourPalette()) {
    BmpFields f;
    f.width = width;
    f.height = height;
    f.bitCount = compression == kRle8 ? 8 : 4;
    f.compression = compression;
    f.coloursUsed = static_cast<std::uint32_t>(palette.size());
    f.palette = std::move(palette);
    f.pixels = std::move(stream);
    return WriteBmp(f);
}

void addRle8Pictures(std::vector<BmpFixture>& out) {
    out.push_back(Picture(
        "rle8_runs_absolute_eol_delta_eob",
        rle(kRle8, 6, 3, {0x03, 0x01, 0x00, 0x03, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00,  // row 0
                          0x02, 0x02, 0x00, 0x00,                                      // row 1
                          0x00, 0x02, 0x01, 0x00, 0x01, 0x03, 0x00, 0x01}),            // row 2
        6, 3,
        {c[0], c[3], c[0], c[0], c[0], c[0],  //
         c[2], c[2], c[0], c[0], c[0], c[0],  //
         c[1], c[1], c[1], c[2], c[3], c[4]}));
    out.push_back(
        Picture("rle8_delta_across_rows",
                rle(kRle8, 4, 3, {0x00, 0x02, 0x02, 0x01, 0x02, 0x05, 0x00, 0x01}), 4, 3,
                {c[0], c[0], c[0], c[0], c[0], c[0], c[5], c[5], c[0], c[0], c[0], c[0]}));
    // A run past the row end is cut there; it does not spill into the next row.
    out.push_back(Picture(
        "rle8_runs_clipped_at_row_end",
        rle(kRle8, 3, 2, {0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 0x02, 0x02, 0x03, 0x03, 0x00, 0x01}),
        3, 2, {c[2], c[2], c[3], c[1], c[1], c[1]}));
    out.push_back(Picture("rle8_absolute_even_has_no_pad",
                          rle(kRle8, 4, 1, {0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x00, 0x01}), 4, 1,
                          {c[1], c[2], c[3], c[4]}));
    out.push_back(
        Picture("rle8_index_beyond_table",
                rle(kRle8, 3, 1, {0x01, 0x00, 0x01, 0x01, 0x01, 0x09, 0x00, 0x01}, {c[6], c[7]}), 3,
                1, {c[6], c[7], 0}));
    out.push_back(Picture("rle8_end_of_bitmap_at_once", rle(kRle8, 3, 2, {0x00, 0x01}), 3, 2,
                          {c[0], c[0], c[0], c[0], c[0], c[0]}));
}

// Without an end-of-bitmap mark a stream may stop once every row is done.
void addRle8Endings(std::vector<BmpFixture>& out) {
    out.push_back(Picture("rle8_stops_with_last_row_full",
                          rle(kRle8, 2, 2, {0x02, 0x01, 0x00, 0x00, 0x02, 0x02}), 2, 2,
                          {c[2], c[2], c[1], c[1]}));
    out.push_back(Picture("rle8_stops_after_last_end_of_line",
                          rle(kRle8, 2, 1, {0x02, 0x03, 0x00, 0x00}), 2, 1, {c[3], c[3]}));
    // A delta past the top finishes the picture; what follows is never read.
    out.push_back(Picture("rle8_delta_past_last_row",
                          rle(kRle8, 2, 2, {0x01, 0x01, 0x00, 0x02, 0x00, 0x05, 0x07}), 2, 2,
                          {c[0], c[0], c[1], c[0]}));
    out.push_back(Failure("rle8_ends_before_last_row", rle(kRle8, 2, 2, {0x02, 0x01, 0x00, 0x00}),
                          Outcome::ReadError));
    out.push_back(Failure("rle8_ends_inside_command",
                          rle(kRle8, 4, 2, {0x04, 0x01, 0x00, 0x00, 0x02}), Outcome::ReadError));
    out.push_back(Failure("rle8_ends_inside_absolute_run",
                          rle(kRle8, 6, 1, {0x00, 0x05, 0x01, 0x02}), Outcome::ReadError));
    out.push_back(Failure("rle8_ends_inside_absolute_pad",
                          rle(kRle8, 6, 2, {0x00, 0x03, 0x01, 0x02, 0x03}), Outcome::ReadError));
    out.push_back(Failure("rle8_ends_inside_delta", rle(kRle8, 4, 2, {0x00, 0x02, 0x01}),
                          Outcome::ReadError));
    out.push_back(Failure("rle8_empty_stream", rle(kRle8, 1, 1, {}), Outcome::ReadError));

    BmpFields topDown;
    topDown.height = -1;
    topDown.bitCount = 8;
    topDown.compression = kRle8;
    topDown.pixels = {0x01, 0x00, 0x00, 0x01};
    out.push_back(Failure("rle8_top_down", WriteBmp(topDown), Outcome::NotValid));
    topDown.bitCount = 4;
    topDown.compression = kRle4;
    out.push_back(Failure("rle4_top_down", WriteBmp(topDown), Outcome::NotValid));
}

void addRle4(std::vector<BmpFixture>& out) {
    // An absolute run of 5 takes 3 bytes, padded to 4.
    out.push_back(Picture("rle4_runs_absolute_eol_eob",
                          rle(kRle4, 7, 2,
                              {0x05, 0x12, 0x00, 0x00,                                // row 0
                               0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x02, 0x88, 0x00,  // row 1
                               0x01}),
                          7, 2,
                          {c[3], c[4], c[5], c[6], c[7], c[8], c[8],  //
                           c[1], c[2], c[1], c[2], c[1], c[0], c[0]}));
    out.push_back(Picture("rle4_delta_eob",
                          rle(kRle4, 4, 2, {0x00, 0x02, 0x01, 0x01, 0x03, 0x9A, 0x00, 0x01}), 4, 2,
                          {c[0], c[9], c[10], c[9], c[0], c[0], c[0], c[0]}));
    out.push_back(Picture(
        "rle4_runs_clipped_at_row_end",
        rle(kRle4, 3, 2, {0x07, 0xAB, 0x00, 0x00, 0x00, 0x06, 0x12, 0x34, 0x56, 0x00, 0x00, 0x01}),
        3, 2, {c[1], c[2], c[3], c[10], c[11], c[10]}));
    // Runs of 3 and 4 pixels take 2 bytes each: already 16-bit aligned, no pad.
    out.push_back(
        Picture("rle4_absolute_even_bytes_have_no_pad",
                rle(kRle4, 7, 1, {0x00, 0x03, 0x12, 0x30, 0x00, 0x04, 0x45, 0x67, 0x00, 0x01}), 7,
                1, {c[1], c[2], c[3], c[4], c[5], c[6], c[7]}));
    out.push_back(Failure("rle4_ends_inside_absolute_run",
                          rle(kRle4, 8, 1, {0x00, 0x08, 0x12, 0x34}), Outcome::ReadError));
}

}  // namespace

std::vector<BmpFixture> RleFixtures() {
    std::vector<BmpFixture> out;
    addRle8Pictures(out);
    addRle8Endings(out);
    addRle4(out);
    return out;
}

}  // namespace floater::testing
