/*
 * Computes both checksums a byte at a time, the CRC through a table built at compile time, with
 * the previous result as the state to continue from.
 */
#include "xharness/Checksums.h"

#include <array>

namespace floater::xharness {

namespace {

constexpr std::uint32_t kCrcPolynomial = 0xEDB88320U;  // reflected 0x04C11DB7
constexpr std::uint32_t kAdlerModulus = 65521U;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1U) != 0 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // Undoes the final inversion of an earlier call; the default 0 becomes the all-ones start
    // value.
    std::uint32_t c = crc ^ 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) c = kCrcTable[(c ^ byte) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    std::uint32_t a = adler & 0xFFFFU;
    std::uint32_t b = adler >> 16;
    for (const std::uint8_t byte : bytes) {
        // Reducing at each byte keeps both sums below the modulus, so neither can overflow. From
        // the default 1, the single byte 1 gives a = 2 and b = 2, hence 0x00020002.
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return b << 16 | a;
}

}  // namespace floater::xharness
