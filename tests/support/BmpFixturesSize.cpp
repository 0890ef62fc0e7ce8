// Fixtures for pictures larger than the visible corner, and for headers that claim far more
// than the file holds. Only the top-left 200 x 200 is ever decoded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "bmpfile/Bmp24.h"
#include "support/BmpFixtures.h"

namespace floater::testing {
namespace {

constexpr std::int32_t kHuge = 60000;

// A colour that tells every (x, y) of the visible corner apart; y counts from the top.
std::uint32_t patternAt(std::int32_t x, std::int32_t y) {
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    return (ux & 0xFF) << 16 | (uy & 0xFF) << 8 | ((ux * 7 + uy * 13) & 0xFF);
}

std::vector<std::uint32_t> patternCorner(std::int32_t width, std::int32_t height) {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            pixels.push_back(patternAt(x, y));
        }
    }
    return pixels;
}

// A bottom-up 24-bit picture painted with patternAt.
Bytes patternPicture(std::int32_t width, std::int32_t height) {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) pixels.push_back(patternAt(x, y));
    }
    return bmpfile::EncodeBmp24(width, height, pixels);
}

void addClipping(std::vector<BmpFixture>& out) {
    const auto corner = [](std::int32_t w, std::int32_t h) {
        return patternCorner(std::min(w, kFixtureMaxSide), std::min(h, kFixtureMaxSide));
    };
    out.push_back(Picture("clipped_250x250", patternPicture(250, 250), 250, 250, corner(250, 250)));
    out.push_back(Picture("whole_100x100", patternPicture(100, 100), 100, 100, corner(100, 100)));
    out.push_back(Picture("clipped_wide_300x3", patternPicture(300, 3), 300, 3, corner(300, 3)));
    // Rows more than twice as wide as the window are read one by one, each up to its edge.
    out.push_back(Picture("clipped_wide_500x3", patternPicture(500, 3), 500, 3, corner(500, 3)));
    out.push_back(Picture("clipped_tall_3x300", patternPicture(3, 300), 3, 300, corner(3, 300)));
}

// A 32-bit picture painted with patternAt, bottom-up or top-down: 400 pixels wide, its rows
// are fetched 163 at a time (256 KiB), so the 200 visible ones take two fetches.
Bytes pattern32(std::int32_t width, std::int32_t height, bool topDown) {
    std::vector<Bytes> rows;
    for (std::int32_t row = 0; row < height; ++row) {
        const std::int32_t y = topDown ? row : height - 1 - row;
        Bytes bytes;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t colour = patternAt(x, y);
            bytes.insert(bytes.end(),
                         {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                          static_cast<std::uint8_t>(colour >> 16), 0});
        }
        rows.push_back(std::move(bytes));
    }
    BmpFields f;
    f.width = width;
    f.height = topDown ? -height : height;
    f.bitCount = 32;
    f.pixels = PaddedRows(rows);
    return WriteBmp(f);
}

void addSeveralFetches(std::vector<BmpFixture>& out) {
    const auto corner = patternCorner(kFixtureMaxSide, kFixtureMaxSide);
    out.push_back(Picture("clipped_32bpp_400x250_in_two_fetches", pattern32(400, 250, false), 400,
                          250, corner));
    out.push_back(Picture("clipped_32bpp_400x250_top_down_in_two_fetches",
                          pattern32(400, 250, true), 400, 250, corner));
}

// An RLE8 stream of about 1 KB for a 60000 x 60000 picture: deltas climb to the top row,
// which gets three pixels of colour 1; everything else is colour 0.
Bytes hugeRleClaim() {
    Bytes stream;
    for (std::int32_t y = 0; y < kHuge - 1;) {
        const std::int32_t step = std::min(kHuge - 1 - y, 255);
        stream.insert(stream.end(), {0x00, 0x02, 0x00, static_cast<std::uint8_t>(step)});
        y += step;
    }
    // Three pixels, a jump and a run out of sight, the end of the top row.
    stream.insert(stream.end(), {0x03, 0x01, 0x00, 0x02, 0xFA, 0x00, 0x05, 0x01, 0x00, 0x00});
    BmpFields f;
    f.width = kHuge;
    f.height = kHuge;
    f.bitCount = 8;
    f.compression = 1;
    f.coloursUsed = 2;
    f.palette = {kColours[0], kColours[1]};
    f.pixels = std::move(stream);
    return WriteBmp(f);
}

// An RLE8 stream longer than the reader's 64 KiB window, so its commands straddle the
// window's edges: 300 x 300, each row absolute runs of 255 and 45 pixels, index x + 3y.
BmpFixture longRleStream() {
    constexpr std::int32_t kSide = 300;
    const auto index = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::uint8_t>(x + 3 * y);
    };
    Bytes stream;
    for (std::int32_t y = kSide - 1; y >= 0; --y) {  // bottom row first
        for (const auto& [from, count] : {std::pair{0, 255}, std::pair{255, 45}}) {
            stream.insert(stream.end(), {0x00, static_cast<std::uint8_t>(count)});
            for (std::int32_t x = from; x < from + count; ++x) stream.push_back(index(x, y));
            if (count % 2 != 0) stream.push_back(0);
        }
        stream.insert(stream.end(), {0x00, 0x00});
    }
    stream.insert(stream.end(), {0x00, 0x01});
    BmpFields f;
    f.width = kSide;
    f.height = kSide;
    f.bitCount = 8;
    f.compression = 1;
    f.palette = FullPalette(8);
    f.pixels = std::move(stream);
    std::vector<std::uint32_t> corner;
    for (std::int32_t y = 0; y < kFixtureMaxSide; ++y) {
        for (std::int32_t x = 0; x < kFixtureMaxSide; ++x)
            corner.push_back(IndexColour(index(x, y)));
    }
    return Picture("rle8_stream_longer_than_64k", WriteBmp(f), kSide, kSide, std::move(corner));
}

void addHugeClaims(std::vector<BmpFixture>& out) {
    std::vector<std::uint32_t> corner(std::size_t{kFixtureMaxSide} * kFixtureMaxSide, kColours[0]);
    std::fill_n(corner.begin(), 3, kColours[1]);
    out.push_back(Picture("claims_60000x60000_rle8", hugeRleClaim(), kHuge, kHuge, corner));

    BmpFields rgb;
    rgb.width = kHuge;
    rgb.height = kHuge;
    rgb.pixels = Bytes(1024, 0);
    out.push_back(Failure("claims_60000x60000_24bpp", WriteBmp(rgb), Outcome::ReadError));
    rgb.width = INT32_MAX;
    rgb.height = -INT32_MAX;
    rgb.bitCount = 32;
    out.push_back(Failure("claims_int_max_32bpp", WriteBmp(rgb), Outcome::ReadError));
}

}  // namespace

std::vector<BmpFixture> SizeFixtures() {
    std::vector<BmpFixture> out;
    addClipping(out);
    addSeveralFetches(out);
    out.push_back(longRleStream());
    addHugeClaims(out);
    return out;
}

}  // namespace floater::testing
