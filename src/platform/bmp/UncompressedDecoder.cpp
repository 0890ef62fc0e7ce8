// Converts the visible part of each row, one converter per pixel layout.
//
// The converter is chosen once per picture, so the inner loops carry no per-pixel dispatch;
// 24- and 32-bit rows are byte shuffles.
//
// The rows that reach the canvas lie side by side in the file. They are fetched in file
// order, several at a time where rows are not much wider than the canvas, and one at a time,
// each only as far as the canvas reaches, where the picture is much wider than the window.
#include "platform/bmp/UncompressedDecoder.h"

#include <algorithm>

#include "platform/base/Exceptions.h"
#include "platform/bmp/Bgr24.h"
#include "platform/bmp/BitFields.h"
#include "platform/bmp/Rgb16.h"

namespace floater::platform::bmp::detail {
namespace {

constexpr ChannelMasks kMasks888{0xFF0000, 0x00FF00, 0x0000FF};
// The most bytes one fetch of several rows takes.
constexpr std::uint64_t kRowBlock = std::uint64_t{256} << 10;

void ConvertIndexed1(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        const unsigned bit = 7 - (static_cast<unsigned>(x) & 7);
        dst[x] = palette[(src[x >> 3] >> bit) & 1];
    }
}

void ConvertIndexed2(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        const unsigned shift = 6 - 2 * (static_cast<unsigned>(x) & 3);
        dst[x] = palette[(src[x >> 2] >> shift) & 3];
    }
}

void ConvertIndexed4(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        const std::uint8_t pair = src[x >> 1];
        dst[x] = palette[(x & 1) == 0 ? pair >> 4 : pair & 0x0F];
    }
}

void ConvertIndexed8(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        dst[x] = palette[src[x]];
    }
}

// The fourth byte is alpha or padding; the window is colour-keyed, so it is dropped.
void ConvertBgrx32(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
    for (std::int32_t x = 0; x < count; ++x, src += 4) {
        dst[x] = src[0] | src[1] << 8 | src[2] << 16;
    }
}

void ConvertBitFields16(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                        const BitFieldFormat& format) {
    if (format.Tabulated()) {  // the common 5-6-5 and 5-5-5 layouts
        // Copies, so the stores to dst cannot make the compiler reload them.
        const TabulatedChannel red = format.Red();
        const TabulatedChannel green = format.Green();
        const TabulatedChannel blue = format.Blue();
        for (std::int32_t x = 0; x < count; ++x, src += 2) {
            const std::uint32_t pixel = src[0] | src[1] << 8;
            dst[x] = red(pixel) << 16 | green(pixel) << 8 | blue(pixel);
        }
        return;
    }
    for (std::int32_t x = 0; x < count; ++x, src += 2) {
        dst[x] = format(src[0] | src[1] << 8);
    }
}

void ConvertBitFields32(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                        const BitFieldFormat& format) {
    for (std::int32_t x = 0; x < count; ++x, src += 4) {
        dst[x] =
            format(src[0] | src[1] << 8 | src[2] << 16 | static_cast<std::uint32_t>(src[3]) << 24);
    }
}

// How many rows one fetch takes: several when a row holds little that is not shown.
std::int32_t RowsPerFetch(std::uint64_t stride, std::uint64_t shownBytes, std::int32_t rows) {
    if (stride > 2 * shownBytes) {
        return 1;
    }
    return static_cast<std::int32_t>(std::clamp<std::uint64_t>(kRowBlock / stride, 1, rows));
}

// Hands each visible row's bytes to `convert`, with the canvas row it becomes.
template <class ConvertRow>
void ForEachVisibleRow(ByteSource& file, const RowLayout& layout, const InfoHeader& info,
                       const Canvas& canvas, ConvertRow convert) {
    if (canvas.width == 0 || canvas.height == 0) {
        return;
    }
    const std::uint64_t shownBytes =
        (std::uint64_t{static_cast<std::uint32_t>(canvas.width)} * info.bitCount + 7) / 8;
    const std::int32_t firstFileRow = info.topDown ? 0 : info.rows - canvas.height;
    const std::int32_t perFetch = RowsPerFetch(layout.stride, shownBytes, canvas.height);
    for (std::int32_t done = 0; done < canvas.height; done += perFetch) {
        const std::int32_t count = std::min(perFetch, canvas.height - done);
        const std::int32_t fileRow = firstFileRow + done;
        const std::uint64_t length =
            static_cast<std::uint64_t>(count - 1) * layout.stride + shownBytes;
        const auto bytes =
            file.Fetch(layout.start + static_cast<std::uint64_t>(fileRow) * layout.stride,
                       static_cast<std::size_t>(length));
        if (bytes.size() < length) {
            throw EReadError();  // the file shrank since its size was taken
        }
        // Top row first, whichever way the file stores them: the picture is then written
        // front to back, a stream the processor's prefetch follows (after a tick's sleep the
        // picture is seldom in the cache).
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t i = info.topDown ? k : count - 1 - k;
            const std::int32_t y = info.topDown ? fileRow + i : info.rows - 1 - (fileRow + i);
            convert(bytes.data() + static_cast<std::uint64_t>(i) * layout.stride, canvas.row(y),
                    canvas.width);
        }
    }
}

bool IsMasks888(const ChannelMasks& masks) {
    return masks.red == kMasks888.red && masks.green == kMasks888.green &&
           masks.blue == kMasks888.blue;
}

void DecodeIndexed(ByteSource& file, const RowLayout& layout, const InfoHeader& info,
                   const Palette& palette, const Canvas& canvas) {
    auto convert = info.bitCount == 1   ? ConvertIndexed1
                   : info.bitCount == 2 ? ConvertIndexed2
                   : info.bitCount == 4 ? ConvertIndexed4
                                        : ConvertIndexed8;
    ForEachVisibleRow(file, layout, info, canvas,
                      [&](const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
                          convert(src, dst, count, palette);
                      });
}

void DecodeBitFields(ByteSource& file, const RowLayout& layout, const InfoHeader& info,
                     const ChannelMasks& masks, const Canvas& canvas) {
    if (const Rgb16Layout common = Rgb16LayoutOf(masks);
        info.bitCount == 16 && common != Rgb16Layout::Other) {
        ForEachVisibleRow(file, layout, info, canvas,
                          [common](const std::uint8_t* src, std::uint32_t* dst,
                                   std::int32_t count) { ConvertRgb16(common, src, dst, count); });
        return;
    }
    const BitFieldFormat format(masks);
    auto convert = info.bitCount == 16 ? ConvertBitFields16 : ConvertBitFields32;
    ForEachVisibleRow(file, layout, info, canvas,
                      [&](const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
                          convert(src, dst, count, format);
                      });
}

}  // namespace

RowLayout LocateRows(std::uint64_t fileSize, std::uint64_t start, const InfoHeader& info) {
    const std::uint64_t bitsPerRow =
        std::uint64_t{static_cast<std::uint32_t>(info.width)} * info.bitCount;
    const std::uint64_t stride = (bitsPerRow + 31) / 32 * 4;
    const std::uint64_t data = fileSize - std::min(start, fileSize);
    // Divided rather than multiplied: stride * rows can pass 2^64 for a hostile header.
    if (data / stride < static_cast<std::uint64_t>(info.rows)) {
        throw EReadError();
    }
    return RowLayout{start, stride};
}

void DecodeUncompressed(ByteSource& file, const RowLayout& layout, const InfoHeader& info,
                        const Palette& palette, const ChannelMasks& masks, const Canvas& canvas) {
    if (info.bitCount <= 8) {
        DecodeIndexed(file, layout, info, palette, canvas);
    } else if (info.bitCount == 24) {
        ForEachVisibleRow(file, layout, info, canvas, FastestBgr24Converter());
    } else if (info.bitCount == 32 && IsMasks888(masks)) {
        ForEachVisibleRow(file, layout, info, canvas, ConvertBgrx32);
    } else {
        DecodeBitFields(file, layout, info, masks, canvas);
    }
}

}  // namespace floater::platform::bmp::detail
