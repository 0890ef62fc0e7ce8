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

void makeEmpty(Image& out) {
    out.width = out.height = out.visibleWidth = out.visibleHeight = 0;
    out.pixels.clear();
}

// bfOffBits is honoured when it points past the colour table; a value inside the headers or
// the table (0 included) is a writer's mistake, and the pixels follow the table.
std::span<const std::uint8_t> pixelData(std::span<const std::uint8_t> file,
                                        std::uint32_t pixelOffset, std::size_t tableEnd) {
    const std::size_t start = std::max<std::size_t>(pixelOffset, tableEnd);
    return file.subspan(std::min(start, file.size()));
}

// resize() keeps the storage when the visible size is the same as last time.
Canvas prepareImage(Image& out, const InfoHeader& info, std::int32_t maxWidth,
                    std::int32_t maxHeight) {
    out.width = info.width;
    out.height = info.rows;
    out.visibleWidth = std::clamp(maxWidth, 0, info.width);
    out.visibleHeight = std::clamp(maxHeight, 0, info.rows);
    out.pixels.resize(static_cast<std::size_t>(out.visibleWidth) * out.visibleHeight);
    return Canvas{out.pixels.data(), out.visibleWidth, out.visibleHeight};
}

}  // namespace

void ReadBmp(std::span<const std::uint8_t> file, std::int32_t maxWidth, std::int32_t maxHeight,
             Image& out) {
    if (file.empty()) {
        makeEmpty(out);
        return;
    }
    ByteReader in(file);
    const detail::FileHeader fileHeader = detail::readFileHeader(in);
    const InfoHeader info = detail::readInfoHeader(in);
    const detail::ChannelMasks masks = detail::readBitMasks(in, info);
    detail::Palette palette;
    detail::readColourTable(in, info, palette);
    const auto data = pixelData(file, fileHeader.pixelOffset, in.position());

    if (info.compression == Compression::Rle8 || info.compression == Compression::Rle4) {
        const Canvas canvas = prepareImage(out, info, maxWidth, maxHeight);
        const auto decode =
            info.compression == Compression::Rle8 ? detail::decodeRle8 : detail::decodeRle4;
        decode(data, palette, info.width, info.rows, canvas);
        return;
    }
    const detail::RowLayout rows = detail::locateRows(data, info);
    const Canvas canvas = prepareImage(out, info, maxWidth, maxHeight);
    detail::decodeUncompressed(rows, info, palette, masks, canvas);
}

}  // namespace floater::platform::bmp
