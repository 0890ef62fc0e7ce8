// The two checksums a PNG file needs: CRC-32 (ISO 3309, for chunks) and Adler-32 (RFC 1950,
// for the zlib stream).
#pragma once

#include <cstdint>
#include <span>

namespace floater::xharness {

// `crc` continues an earlier call: crc32(b, crc32(a)) == crc32(a + b).
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace floater::xharness
