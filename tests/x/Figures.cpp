/*
 * Draws a hollow rectangle per frame number and encodes it as a BMP in one of nine forms. Data
 * runs from a Figure through a row builder (indices or colour bytes) into rows() or rle8Stream(),
 * and the result goes to WriteBmp as the pixels of a BmpFields. frameFile joins the two halves,
 * calling the form's encoder on a figure drawn at that form's size. There is no mutable shared
 * state; kForms is a constant table that callers see through a span.
 */
#include "Figures.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace floater::xtest {
namespace {

using testing::Bytes;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kV5Header = 124;
// Thickness of the ring on all four sides: the hole is the outer box moved in by this much.
constexpr int kRingWidth = 12;

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

std::uint32_t colourAt(const Figure& figure, int x, int y) {
    return figure.at(x, y) ? kFigureColour : kWhite;
}

// Appends the colour low byte first, the blue, green, red order BMP pixels use: 0x1F4E79 becomes
// 79 4E 1F.
void putColour(Bytes& row, std::uint32_t colour) {
    row.push_back(static_cast<std::uint8_t>(colour));
    row.push_back(static_cast<std::uint8_t>(colour >> 8));
    row.push_back(static_cast<std::uint8_t>(colour >> 16));
}

// The file row for picture row `y`, one byte per pixel being a palette index (0 white).
Bytes indexRow(const Figure& figure, int y) {
    Bytes row;
    for (int x = 0; x < figure.width; ++x) row.push_back(figure.at(x, y) ? 1 : 0);
    return row;
}

// Packs one-byte indices into `bits`-bit ones, the leftmost pixel in the high bits.
Bytes packed(const Bytes& indices, int bits) {
    // `bits` must divide 8 for the pixels to fill whole bytes; the callers pass 1, 4 and 8.
    const int perByte = 8 / bits;
    // Rounded up, so a last, partly filled byte is kept: 9 one-bit pixels take (9 + 7) / 8 = 2
    // bytes. The bytes start at zero, which the |= below relies on.
    Bytes out((indices.size() + static_cast<std::size_t>(perByte) - 1) /
              static_cast<std::size_t>(perByte));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // With 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0; with 1 bit the shifts run from 7
        // down to 0; with 8 bits the shift stays 0.
        const int shift = 8 - bits * (1 + static_cast<int>(i) % perByte);
        out[i / static_cast<std::size_t>(perByte)] |=
            static_cast<std::uint8_t>(indices[i] << shift);
    }
    return out;
}

// Rows in file order: bottom row first unless the picture is stored top-down.
template <typename RowOf>
Bytes rows(const Figure& figure, bool topDown, RowOf rowOf) {
    std::vector<Bytes> out;
    for (int i = 0; i < figure.height; ++i)
        out.push_back(rowOf(topDown ? i : figure.height - 1 - i));
    return testing::PaddedRows(out);
}

Bytes rgb24(const Figure& figure, bool topDown) {
    testing::BmpFields f;
    f.width = figure.width;
    // A negative height is how a BMP says that its top row comes first, so the sign must agree
    // with the order rows() is asked for.
    f.height = topDown ? -figure.height : figure.height;
    f.pixels = rows(figure, topDown, [&](int y) {
        Bytes row;
        for (int x = 0; x < figure.width; ++x) putColour(row, colourAt(figure, x, y));
        return row;
    });
    return testing::WriteBmp(f);
}

Bytes bitFields32(const Figure& figure) {
    testing::BmpFields f;
    f.headerSize = kV5Header;
    f.width = figure.width;
    f.height = figure.height;
    f.bitCount = 32;
    f.compression = kBitFields;
    // Red, green and blue masks that match the bytes putColour writes when four of them are read
    // as a little-endian number. The fourth mask is 0, so the padding byte pushed below belongs to
    // no channel.
    f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    f.pixels = rows(figure, false, [&](int y) {
        Bytes row;
        for (int x = 0; x < figure.width; ++x) {
            putColour(row, colourAt(figure, x, y));
            row.push_back(0);
        }
        return row;
    });
    return testing::WriteBmp(f);
}

Bytes indexed(const Figure& figure, std::uint16_t bits, std::uint32_t headerSize) {
    testing::BmpFields f;
    f.headerSize = headerSize;
    f.width = figure.width;
    f.height = figure.height;
    f.bitCount = bits;
    // The order matters: indexRow writes 0 for white and 1 for the figure.
    f.palette = {kWhite, kFigureColour};
    if (headerSize == kCoreHeader) {
        // For 4 bits that makes 16 entries, the 14 added ones white. A core header has no field
        // for a colour count, so a reader works the table's size out from the bit depth.
        f.palette.resize(std::size_t{1} << bits, kWhite);  // a core table is always full
    } else {
        f.coloursUsed = 2;
    }
    f.pixels = rows(figure, false, [&](int y) { return packed(indexRow(figure, y), bits); });
    return testing::WriteBmp(f);
}

// Encoded runs only, each row closed by an end of line, the picture by an end of bitmap.
Bytes rle8Stream(const Figure& figure) {
    Bytes stream;
    // Bottom row first, as in rows(), which is not used here because encoded rows differ in length
    // and are not padded.
    for (int y = figure.height - 1; y >= 0; --y) {
        const Bytes row = indexRow(figure, y);
        for (std::size_t x = 0; x < row.size();) {
            std::size_t run = 1;
            while (x + run < row.size() && run < 255 && row[x + run] == row[x]) ++run;
            stream.push_back(static_cast<std::uint8_t>(run));
            stream.push_back(row[x]);
            x += run;
        }
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    return stream;
}

Bytes rle8(const Figure& figure) {
    testing::BmpFields f;
    f.width = figure.width;
    f.height = figure.height;
    f.bitCount = 8;
    f.compression = kRle8;
    f.coloursUsed = 2;
    f.palette = {kWhite, kFigureColour};
    f.pixels = rle8Stream(figure);
    return testing::WriteBmp(f);
}

// The lambdas capture nothing, so they convert to the plain function pointer in FrameForm and the
// table can be constexpr. All sizes leave room for the largest ring; a new form must too, or rings
// would be cut off.
constexpr std::array<FrameForm, 9> kForms = {{
    {"24-bit", 200, 200, [](const Figure& f) { return rgb24(f, false); }},
    {"24-bit top-down", 200, 200, [](const Figure& f) { return rgb24(f, true); }},
    {"32-bit bit fields, V5 header", 200, 200, bitFields32},
    {"8-bit palette", 200, 200, [](const Figure& f) { return indexed(f, 8, 40); }},
    {"4-bit core header", 200, 200, [](const Figure& f) { return indexed(f, 4, kCoreHeader); }},
    {"1-bit", 200, 200, [](const Figure& f) { return indexed(f, 1, 40); }},
    {"RLE8", 200, 200, rle8},
    {"8-bit, larger than the window", 260, 230, [](const Figure& f) { return indexed(f, 8, 40); }},
    {"24-bit, smaller than the window", 150, 170, [](const Figure& f) { return rgb24(f, false); }},
}};

}  // namespace

Figure frameFigure(int number, int width, int height) {
    // The box moves down and right, widens and gets lower as the number grows: frame 1 spans 6..45
    // by 6..158, frame 20 spans 25..140 by 25..120. The hole stays at least 15 pixels wide, so the
    // ring does not close.
    const Box outer{5 + number, 5 + number, 40 + 5 * number, 160 - 2 * number};
    const Box hole{outer.left + kRingWidth, outer.top + kRingWidth, outer.right - kRingWidth,
                   outer.bottom - kRingWidth};
    Figure figure{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pushed row by row from the top, the layout Figure::at indexes as y * width + x.
            figure.in.push_back(outer.contains(x, y) && !hole.contains(x, y));
        }
    }
    return figure;
}

xharness::Bitmap visibleShape(const Figure& figure) {
    xharness::Bitmap shape(200, 200);
    // The limits also keep at() inside the picture: for a 150-pixel-wide figure, x = 150 would
    // read the next row's first pixel. What the picture does not reach is left as the Bitmap was
    // constructed.
    for (int y = 0; y < std::min(figure.height, 200); ++y) {
        for (int x = 0; x < std::min(figure.width, 200); ++x) shape.set(x, y, figure.at(x, y));
    }
    return shape;
}

// The span points into a table with static storage, so it and references taken from it stay valid
// after the call.
std::span<const FrameForm> frameForms() { return kForms; }

testing::Bytes frameFile(int number, const FrameForm& form) {
    return form.encode(frameFigure(number, form.width, form.height));
}

void writeFrames(const std::filesystem::path& gif,
                 const std::function<testing::Bytes(int number)>& fileFor) {
    std::filesystem::create_directories(gif);
    for (int n = 1; n <= kFrameCount; ++n) {
        const testing::Bytes file = fileFor(n);
        const std::filesystem::path path = gif / (std::to_string(n) + ".bmp");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        // Flushed here because the stream's destructor would swallow a late write error, such as a
        // full disk, and leave a short frame unnoticed.
        if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace floater::xtest
