// The chunk layer of PNG files, for animated PNGs: neither libpng as Debian builds it nor
// the Windows Imaging Component knows their acTL, fcTL and fdAT chunks, so each frame is cut
// out and rebuilt as a PNG of its own for the PNG decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace floater::frames {

using Bytes = std::vector<std::uint8_t>;

struct PngChunk {
    std::string type;                    // four letters, e.g. "IHDR"
    std::span<const std::uint8_t> data;  // in the file's bytes, which outlive it
};

struct PngChunks {
    std::vector<PngChunk> chunks;
    bool cut = false;  // the file ends before its IEND chunk, inside or after the last chunk here
};

[[nodiscard]] bool HasPngSignature(const Bytes& file);

// The file's chunks up to IEND, or up to where the file is cut short; throws InputError naming
// `name` when a checksum is wrong.
[[nodiscard]] PngChunks ReadPngChunks(const Bytes& file, const std::string& name);

// A PNG file of these chunks, with the signature and each chunk's checksum.
[[nodiscard]] Bytes WritePngChunks(const std::vector<PngChunk>& chunks);

[[nodiscard]] std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> data, std::size_t at);
[[nodiscard]] std::uint16_t ReadBigEndian16(std::span<const std::uint8_t> data, std::size_t at);
void PutBigEndian32(Bytes& out, std::uint32_t value);

}  // namespace floater::frames
