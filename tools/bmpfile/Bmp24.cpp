/*
 * Turns 0x00RRGGBB pixels into the bytes of a 24-bit BMP in memory, and separately writes bytes to
 * a file. EncodeBmp24 checks the size, works out the padded row length, has PutHeaders append the
 * headers, then appends the rows from the bottom up. Numbers go out byte by byte through Put16 and
 * Put32, so the result is little-endian on any host.
 */
#include "bmpfile/Bmp24.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace floater::bmpfile {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Put16 keeps the low 16 bits of what it gets, so the whole value can go first: 2835 is 0x0B13 and
// becomes 13 0B 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value);
    Put16(out, value >> 16);
}

void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, std::uint32_t rowBytes) {
    // A 2 by 2 image has rows of 8 bytes, so 16 bytes of pixels and a file size of 54 + 16 = 70.
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    out.insert(out.end(), {'B', 'M'});
    Put32(out, offset + imageSize);
    Put32(out, 0);  // two reserved words
    Put32(out, offset);
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
    Put16(out, 1);                                   // planes
    Put16(out, 24);                                  // bits per pixel
    Put32(out, 0);                                   // BI_RGB, uncompressed
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0);  // colours used
    Put32(out, 0);  // important colours
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(int width, int height,
                                      std::span<const std::uint32_t> pixels) {
    // The signs are checked before the casts, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("EncodeBmp24: the pixels do not match the size");
    }
    // Rounds up to a multiple of four: width 2 needs 6 bytes and gets 8, width 4 needs 12 and
    // stays at 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3U;
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize +
                static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    PutHeaders(out, width, height, rowBytes);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (const std::uint32_t rgb : pixels.subspan(static_cast<std::size_t>(y) * width, width)) {
            // The low byte goes first, giving the blue, green, red order that BMP stores.
            out.insert(out.end(),
                       {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb >> 16)});
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the check below. A failed open
    // sets the same state, so one check covers open, write and close.
    file.close();
    if (!file) {
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::error_code(errno, std::generic_category()));
    }
}

}  // namespace floater::bmpfile
