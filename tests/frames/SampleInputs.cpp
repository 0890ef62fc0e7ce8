/*
 * Creates the sample pictures and folders that tests use as input. Each builder draws simple
 * shapes or computed colours in memory, hands them to a writer, and returns the name of what it
 * made relative to the given folder, which must already exist. Names are fixed, so a second call
 * in the same folder overwrites the first result. The contents are chosen so that a wrong
 * disposal, offset, row order or bit depth changes visible pixels.
 */
#include "SampleInputs.h"

#include <fstream>
#include <utility>
#include <vector>

#include "support/BmpWriter.h"

namespace floater::testing {
namespace {

namespace fs = std::filesystem;

// A bottom-up BMP of `p`: 32-bit with an alpha mask in a version 4 header, as ImageMagick
// writes them, or 24-bit without alpha.
Bytes BmpOf(const Picture8& p, bool alpha) {
    // Rows are gathered from the last to the first and channels as blue, green, red, since that is
    // how a bottom-up BMP stores them.
    std::vector<Bytes> rows;
    for (int y = p.height - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < p.width; ++x) {
            const Rgba8 c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            for (std::uint8_t b : {c.b, c.g, c.r}) row.push_back(b);
            if (alpha) row.push_back(c.a);
        }
        rows.push_back(std::move(row));
    }
    BmpFields f;
    f.width = p.width;
    f.height = p.height;
    if (alpha) {
        f.headerSize = 108;
        f.bitCount = 32;
        f.compression = 3;  // BI_BITFIELDS
        // The masks apply to a little-endian 32-bit value: bytes 30 20 10 FF in hex read as
        // FF102030, and the red mask picks out 10. They must change together with the channel
        // order above.
        f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    }
    f.pixels = PaddedRows(rows);
    return WriteBmp(f);
}

}  // namespace

// Four frames with disposals 1, 2, 3 and 1, where index 0 is transparent. The red left half stays,
// the green square is cleared, the blue one gives way to what was there before, and the last frame
// shows the outcome beside its white patch.
std::string DisposalGif(const std::filesystem::path& folder) {
    const std::vector<Rgb8> palette{
        {0, 0, 0}, {200, 30, 40}, {20, 160, 60}, {30, 60, 200}, {255, 255, 255}};
    GifFrame half{0, 0, 60, 40, {}, 1, 10, 0};
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) half.indices.push_back(x < 30 ? 1 : 0);
    }
    GifFrame square{30, 10, 20, 20, std::vector<std::uint8_t>(400, 2), 2, 10, 0};
    GifFrame blue{10, 0, 10, 10, std::vector<std::uint8_t>(100, 3), 3, 10, 0};
    // A hole in the blue square, at (15, 5) on the canvas, where the red of the first frame shows
    // through.
    blue.indices[5 * 10 + 5] = 0;
    GifFrame strip{0, 30, 60, 10, {}, 1, 10, 0};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 60; ++x) strip.indices.push_back(x >= 50 ? 4 : 0);
    }
    WriteGif(folder / "in.gif", 60, 40, palette, {half, square, blue, strip});
    return "in.gif";
}

std::string OffsetsApng(const std::filesystem::path& folder) {
    ApngFrame first{Picture8(40, 40, kRed), 0, 0, 1, 10, 0, 0};
    first.picture.fill(0, 0, 20, 20, kClear);
    // Blended over, so its kClear left half keeps the canvas at x 20 to 29; its area is then
    // disposed to background.
    ApngFrame over{Picture8(20, 20, kGreen), 20, 20, 1, 10, 1, 1};
    over.picture.fill(0, 0, 10, 20, kClear);
    const ApngFrame blue{Picture8(10, 10, kBlue), 0, 0, 1, 10, 2, 0};
    // Blend 0 replaces pixels, so this frame cuts into the red; blended over, fully transparent
    // pixels would change nothing.
    const ApngFrame clear{Picture8(10, 10, kClear), 30, 0, 1, 10, 0, 0};
    WriteApng(folder / "in.png", 40, 40, {first, over, blue, clear});
    return "in.png";
}

// The same ten alphas under a dark colour and under white, so kAlphas needs at least ten entries.
std::string SoftAlphaPng(const std::filesystem::path& folder) {
    Picture8 p(10, 2);
    for (int x = 0; x < 10; ++x) {
        p.at(x, 0) = {10, 20, 30, kAlphas[x]};
        p.at(x, 1) = {255, 255, 255, kAlphas[x]};
    }
    WritePng(folder / "soft.png", p);
    return "soft.png";
}

// Distinct for y from 0 to 31; at 32 the red would wrap from 256 to 0.
Rgba8 RowColour(int y) {
    return {static_cast<std::uint8_t>(8 * y), 90, static_cast<std::uint8_t>(250 - 8 * y), 255};
}

std::string InterlacedGif(const std::filesystem::path& folder) {
    std::vector<Rgb8> palette;
    GifFrame frame{0, 0, 30, 30, {}, 1, 10, -1, true};
    for (int y = 0; y < 30; ++y) {
        const Rgba8 c = RowColour(y);
        palette.push_back({c.r, c.g, c.b});
        // The index equals the row, so each row has its own colour and a misplaced one shows. Rows
        // are given top-down; WriteGif puts them in pass order.
        for (int x = 0; x < 30; ++x) frame.indices.push_back(static_cast<std::uint8_t>(y));
    }
    WriteGif(folder / "rows.gif", 30, 30, palette, {frame});
    return "rows.gif";
}

std::string DeepPng(const std::filesystem::path& folder) {
    std::vector<std::uint16_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The products pass 65535 and the cast wraps them: x = 63, y = 1 gives 69052, stored
            // as 3516.
            rgba.push_back(static_cast<std::uint16_t>(x * 1031 + y * 4099));
            rgba.push_back(static_cast<std::uint16_t>(x * 2053 + y * 263));
            // Blue varies mostly in its low byte, which a reduction to 8 bits would lose.
            rgba.push_back(static_cast<std::uint16_t>(0xFF00 + x * 4 + y));
            // Only the 8 x 8 corner is transparent, and its colour samples are still filled in.
            rgba.push_back(x < 8 && y < 8 ? 0 : 0xFFFF);
        }
    }
    WriteDeepPng(folder / "deep.png", 64, 16, rgba);
    return "deep.png";
}

std::string MagickFolder(const std::filesystem::path& folder) {
    const fs::path frames = folder / "magick";
    // Makes one level only; a folder that is already there is no error.
    fs::create_directory(frames);
    for (int i = 0; i < 3; ++i) {
        Picture8 p(20, 20, kClear);
        p.fill(5, 5, 10, 10, kStripes[i]);
        WriteBytes(frames / ("frame" + std::to_string(i) + ".bmp"), BmpOf(p, true));
    }
    return "magick";
}

std::string OpaqueBmp(const std::filesystem::path& folder) {
    Picture8 p(20, 20, {255, 255, 255, 255});
    p.fill(5, 5, 10, 10, {10, 10, 10, 255});
    WriteBytes(folder / "plain.bmp", BmpOf(p, false));
    return "plain.bmp";
}

std::string NumberedFolder(const std::filesystem::path& folder) {
    const fs::path pictures = folder / "walk";
    fs::create_directory(pictures);
    WritePng(pictures / "walk0.png", Picture8(10, 10, kRed));
    WritePng(pictures / "walk1.png", Picture8(10, 10, kGreen));
    WritePng(pictures / "walk2.png", Picture8(10, 10, kBlue));
    // As text walk10 sorts before walk2, by number after it. Its different size and colour make
    // its place easy to tell.
    WritePng(pictures / "walk10.png", Picture8(20, 20, kYellow));
    // A file that is no picture, lying among the frames.
    std::ofstream(pictures / "notes.txt") << "drawn by hand\n";
    return "walk";
}

}  // namespace floater::testing
