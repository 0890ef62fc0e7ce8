// Builds bitmap files byte by byte for the tests: the headers from a few fields, the colour
// table, masks and pixel bytes exactly as given. It knows the file layout, never how a
// reader is meant to decode it, so a test's expected colours are its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace floater::testing {

using Bytes = std::vector<std::uint8_t>;

struct BmpFields {
    std::uint32_t headerSize = 40;  // 12 writes the core header; any other size a Windows one
    std::int32_t width = 1;         // the core header keeps the low 16 bits
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    // Into the header from byte 40 on when it is 52 bytes or more (not 64), else after it.
    std::vector<std::uint32_t> masks;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB; RGBTRIPLEs in a core file, else RGBQUADs
    std::size_t gapBeforePixels = 0;     // filler bytes between the colour table and the pixels
    std::optional<std::uint32_t> pixelOffset;  // bfOffBits; by default where the pixels start
    Bytes pixels;
};

Bytes WriteBmp(const BmpFields& fields);

// Concatenates rows given in file order, each padded with zeros to a multiple of 4 bytes.
Bytes PaddedRows(const std::vector<Bytes>& rows);

// The first `count` bytes of `file`.
Bytes Truncated(Bytes file, std::size_t count);

// `file` with the byte or little-endian 32-bit value at `offset` replaced.
Bytes Patched8(Bytes file, std::size_t offset, std::uint8_t value);
Bytes Patched32(Bytes file, std::size_t offset, std::uint32_t value);

}  // namespace floater::testing
