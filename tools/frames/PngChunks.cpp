/*
 * Splits a PNG file into chunks and joins chunks back into a file, with one checksum routine
 * serving both ways. ReadPngChunks gives views into the caller's bytes, so the file has to outlive
 * what it returns. It steps over the first 8 bytes without looking at them: callers test them with
 * HasPngSignature, and the file must be at least that long.
 */
#include "PngChunks.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "InputError.h"
#include "Printable.h"

namespace floater::frames {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG's CRC-32 (that of zlib and Ethernet: polynomial 0xEDB88320, reflected), a byte at a
// time from a table; the same on every system, where zlib is not.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // One step for each bit, lowest first as the CRC is reflected: a 1 shifted out brings in
        // the polynomial.
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t AddToCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Covers the type and the data but not the length field. Exactly 4 letters are read, so a shorter
// type must not come here.
std::uint32_t Checksum(const std::string& type, std::span<const std::uint8_t> data) {
    const std::span letters(reinterpret_cast<const std::uint8_t*>(type.data()), 4);
    return AddToCrc(AddToCrc(0xFFFFFFFFU, letters), data) ^ 0xFFFFFFFFU;
}

}  // namespace

bool HasPngSignature(const Bytes& file) {
    return file.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> data, std::size_t at) {
    // The size is tested first because the unsigned `size - 4` would wrap on shorter data; written
    // this way, a huge `at` cannot overflow either.
    if (data.size() < 4 || at > data.size() - 4) throw std::out_of_range("ReadBigEndian32");
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
           std::uint32_t{data[at + 2]} << 8 | std::uint32_t{data[at + 3]};
}

std::uint16_t ReadBigEndian16(std::span<const std::uint8_t> data, std::size_t at) {
    if (data.size() < 2 || at > data.size() - 2) throw std::out_of_range("ReadBigEndian16");
    return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
}

void PutBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

PngChunks ReadPngChunks(const Bytes& file, const std::string& name) {
    PngChunks read;
    std::vector<PngChunk>& chunks = read.chunks;
    std::size_t at = kSignature.size();
    while (chunks.empty() || chunks.back().type != "IEND") {
        // 12 is the length, type and checksum fields at 4 bytes each. The claimed length is
        // compared with what is left after them, not added to `at`, so a huge claim cannot wrap
        // round.
        if (file.size() - at < 12 || ReadBigEndian32(file, at) > file.size() - at - 12) {
            read.cut = true;
            break;
        }
        const std::uint32_t length = ReadBigEndian32(file, at);
        PngChunk chunk;
        chunk.type.assign(file.begin() + static_cast<long>(at) + 4,
                          file.begin() + static_cast<long>(at) + 8);
        chunk.data = std::span(file).subspan(at + 8, length);
        if (ReadBigEndian32(file, at + 8 + length) != Checksum(chunk.type, chunk.data)) {
            throw InputError(name + ": the PNG file's " + Printable(chunk.type) +
                             " chunk is damaged");
        }
        chunks.push_back(std::move(chunk));
        // An IHDR chunk with 13 bytes of data moves `at` from 8 to 33.
        at += 12 + length;
    }
    return read;
}

Bytes WritePngChunks(const std::vector<PngChunk>& chunks) {
    Bytes out(kSignature.begin(), kSignature.end());
    for (const PngChunk& chunk : chunks) {
        PutBigEndian32(out, static_cast<std::uint32_t>(chunk.data.size()));
        out.insert(out.end(), chunk.type.begin(), chunk.type.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        PutBigEndian32(out, Checksum(chunk.type, chunk.data));
    }
    return out;
}

}  // namespace floater::frames
