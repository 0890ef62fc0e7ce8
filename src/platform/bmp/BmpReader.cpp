// Reads the file structures in order (file header, info header, bit masks, colour table),
// then hands the pixel data to the decoder its compression names.
//
// The picture is sized only after the data has been checked where that is possible up
// front (uncompressed rows), and only ever to the visible corner.
#include "platform/bmp/BmpReader.h"

#include <algorithm>

#include "platform/bmp/BmpHeaders.h"
#include "platform/bmp/ByteReader.h"
#include "platform/bmp/Canvas.h"
#include "platform/bmp/ColourTable.h"
#include "platform/bmp/RleDecoder.h"
#include "platform/bmp/UncompressedDecoder.h"

namespace floater::platform::bmp {
namespace {

using detail::ByteReader;
using detail::Canvas;
using detail::Compression;
using detail::InfoHeader;

void MakeEmpty(Image& out) {
    out.width = out.height = out.visibleWidth = out.visibleHeight = 0;
    out.pixels.clear();
}

// bfOffBits is honoured when it points past the colour table; a value inside the headers or
// the table (0 included) is a writer's mistake, and the pixels follow the table.
std::uint64_t PixelStart(std::uint32_t pixelOffset, std::uint64_t tableEnd) {
    return std::max<std::uint64_t>(pixelOffset, tableEnd);
}

// resize() keeps the storage when the visible size is the same as last time.
Canvas PrepareImage(Image& out, const InfoHeader& info, std::int32_t maxWidth,
                    std::int32_t maxHeight) {
    out.width = info.width;
    out.height = info.rows;
    out.visibleWidth = std::clamp(maxWidth, 0, info.width);
    out.visibleHeight = std::clamp(maxHeight, 0, info.rows);
    out.pixels.resize(static_cast<std::size_t>(out.visibleWidth) * out.visibleHeight);
    return Canvas{out.pixels.data(), out.visibleWidth, out.visibleHeight};
}

}  // namespace

void ReadBmp(ByteSource& file, std::int32_t maxWidth, std::int32_t maxHeight, Image& out) {
    if (file.Size() == 0) {
        MakeEmpty(out);
        return;
    }
    ByteReader in(file, 0);
    const detail::FileHeader fileHeader = detail::ReadFileHeader(in);
    const InfoHeader info = detail::ReadInfoHeader(in);
    const detail::ChannelMasks masks = detail::ReadBitMasks(in, info);
    // On a cache line of its own: the indexed decoders look every pixel up in it, and left
    // where the stack put it the 8-bit frame took 27 us instead of 16 (bench, 200 x 200).
    alignas(64) detail::Palette palette;
    detail::ReadColourTable(in, info, fileHeader.pixelOffset, palette);
    const std::uint64_t start = PixelStart(fileHeader.pixelOffset, in.position());

    if (info.compression == Compression::Rle8 || info.compression == Compression::Rle4) {
        const Canvas canvas = PrepareImage(out, info, maxWidth, maxHeight);
        const auto decode =
            info.compression == Compression::Rle8 ? detail::DecodeRle8 : detail::DecodeRle4;
        ByteReader stream(file, start);
        decode(stream, palette, info.width, info.rows, canvas);
        return;
    }
    const detail::RowLayout rows = detail::LocateRows(file.Size(), start, info);
    const Canvas canvas = PrepareImage(out, info, maxWidth, maxHeight);
    detail::DecodeUncompressed(file, rows, info, palette, masks, canvas);
}

void ReadBmp(std::span<const std::uint8_t> file, std::int32_t maxWidth, std::int32_t maxHeight,
             Image& out) {
    MemoryBytes bytes(file);
    ReadBmp(bytes, maxWidth, maxHeight, out);
}

}  // namespace floater::platform::bmp
