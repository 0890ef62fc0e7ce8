// The headers come from the BMP writer; the file is then stretched to its full size with
// holes, and the marked rows are written where they lie.
#include "support/LargeBmp.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/BmpWriter.h"

namespace floater::testing {
namespace {

constexpr std::int32_t kWidth = 5000;
constexpr std::int32_t kCorner = 200;
constexpr std::uint32_t kInk = 0x123456;

std::uint32_t PatternAt(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x & 0xFF) << 16 | static_cast<std::uint32_t>(y & 0xFF) << 8 |
           0x5A;
}

void WriteAt(const std::filesystem::path& path, std::uint64_t offset, const Bytes& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The headers alone, then holes up to `size`.
void WriteSparse(const std::filesystem::path& path, const Bytes& headers, std::uint64_t size) {
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(headers.data()),
                   static_cast<std::streamsize>(headers.size()));
    }
    std::filesystem::resize_file(path, size);
}

// Canvas rows 0 and 199 patterned over 201 pixels (one past the corner), the rest black.
LargeBmp WriteRgb24(const std::filesystem::path& path, bool topDown, std::uint64_t bytes) {
    constexpr std::uint64_t kStride = std::uint64_t{kWidth} * 3;
    const auto rows = static_cast<std::int32_t>((bytes + kStride - 1) / kStride);
    BmpFields fields;
    fields.width = kWidth;
    fields.height = topDown ? -rows : rows;
    const Bytes headers = WriteBmp(fields);
    WriteSparse(path, headers, headers.size() + kStride * static_cast<std::uint64_t>(rows));

    LargeBmp picture{kWidth, rows, std::vector<std::uint32_t>(kCorner * kCorner, 0)};
    for (const std::int32_t y : {0, kCorner - 1}) {
        Bytes row;
        for (std::int32_t x = 0; x <= kCorner; ++x) {
            const std::uint32_t colour = PatternAt(x, y);
            row.insert(row.end(),
                       {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                        static_cast<std::uint8_t>(colour >> 16)});
            if (x < kCorner) picture.corner[static_cast<std::size_t>(y) * kCorner + x] = colour;
        }
        const std::int32_t fileRow = topDown ? y : rows - 1 - y;
        WriteAt(path, headers.size() + kStride * static_cast<std::uint64_t>(fileRow), row);
    }
    return picture;
}

// Every command but the last row's is an end of line, two zero bytes: the holes.
LargeBmp WriteRle8(const std::filesystem::path& path, std::uint64_t bytes) {
    const auto rows = static_cast<std::int32_t>(bytes / 2 + 1);
    BmpFields fields;
    fields.width = kWidth;
    fields.height = rows;
    fields.bitCount = 8;
    fields.compression = 1;
    fields.coloursUsed = 2;
    fields.palette = {0, kInk};
    const Bytes headers = WriteBmp(fields);
    const std::uint64_t topRow = headers.size() + 2 * static_cast<std::uint64_t>(rows - 1);
    const Bytes lastRow = {0x03, 0x01, 0x00, 0x01};  // three pixels of colour 1, end of bitmap
    WriteSparse(path, headers, topRow + lastRow.size());
    WriteAt(path, topRow, lastRow);

    LargeBmp picture{kWidth, rows, std::vector<std::uint32_t>(kCorner * kCorner, 0)};
    std::fill_n(picture.corner.begin(), 3, kInk);
    return picture;
}

}  // namespace

LargeBmp WriteLargeBmp(const std::filesystem::path& path, LargeForm form, std::uint64_t bytes) {
    switch (form) {
        case LargeForm::Rgb24BottomUp:
            return WriteRgb24(path, false, bytes);
        case LargeForm::Rgb24TopDown:
            return WriteRgb24(path, true, bytes);
        case LargeForm::Rle8:
            return WriteRle8(path, bytes);
    }
    throw std::logic_error("unknown large form");
}

}  // namespace floater::testing
