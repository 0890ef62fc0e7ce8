/*
 * Encodes a canvas as a complete BMP in memory and writes it to a file in one go. WriteBmp calls
 * EncodeBmp, which appends the headers and then the rows, last row first. RowBytes is the one
 * source of the row length for the reserved space, the sizes in the header and the padding, so
 * these agree.
 */
#include "BmpWriter.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>

namespace floater::demo {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((v >> 8U) & 0xFFU));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFU);
    Put16(out, v >> 16U);
}

// Three bytes a pixel, rounded up to a multiple of four: width 5 needs 15 bytes and gets 16.
std::uint32_t RowBytes(const Canvas& canvas) {
    return (static_cast<std::uint32_t>(canvas.width()) * 3U + 3U) & ~3U;
}

void PutHeaders(std::vector<std::uint8_t>& out, const Canvas& canvas) {
    // A 5 by 2 canvas gives 16 * 2 = 32 bytes of pixels and a file size of 54 + 32 = 86.
    const std::uint32_t imageSize = RowBytes(canvas) * static_cast<std::uint32_t>(canvas.height());
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);  // two reserved words
    Put32(out, offset);
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(canvas.width()));
    Put32(out, static_cast<std::uint32_t>(canvas.height()));  // positive: bottom-up
    Put16(out, 1);                                            // planes
    Put16(out, 24);                                           // bits per pixel
    Put32(out, 0);                                            // BI_RGB, uncompressed
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0);  // palette colours
    Put32(out, 0);  // important colours
}

void PutRow(std::vector<std::uint8_t>& out, const Canvas& canvas, int y) {
    const std::size_t start = out.size();
    for (int x = 0; x < canvas.width(); ++x) {
        const Rgb p = canvas.at(x, y);
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
    }
    // Fills the row with zeros up to its padded length, measured from where this row began.
    out.resize(start + RowBytes(canvas), 0);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Canvas& canvas) {
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize +
                static_cast<std::size_t>(RowBytes(canvas)) *
                    static_cast<std::size_t>(canvas.height()));
    PutHeaders(out, canvas);
    // This order goes with the positive height in the header; changing one without the other turns
    // the picture upside down.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        PutRow(out, canvas, y);
    }
    return out;
}

void WriteBmp(const std::filesystem::path& path, const Canvas& canvas) {
    // Encoding comes before the file is opened, so an exception there leaves an existing file
    // untouched by the truncation.
    const std::vector<std::uint8_t> bytes = EncodeBmp(canvas);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // close flushes what is still buffered, so the check after it also sees errors that write did
    // not report.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace floater::demo
