// Converts the visible part of each row, one converter per pixel layout.
//
// The converter is chosen once per picture, so the inner loops carry no per-pixel dispatch;
// 24- and 32-bit rows are byte shuffles. Only the visible width of a row is read.
#include "platform/bmp/UncompressedDecoder.h"

#include "platform/base/Exceptions.h"
#include "platform/bmp/Bgr24.h"
#include "platform/bmp/BitFields.h"
#include "platform/bmp/Rgb16.h"

namespace floater::platform::bmp::detail {
namespace {

constexpr ChannelMasks kMasks888{0xFF0000, 0x00FF00, 0x0000FF};

void convertIndexed1(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        const unsigned bit = 7 - (static_cast<unsigned>(x) & 7);
        dst[x] = palette[(src[x >> 3] >> bit) & 1];
    }
}

void convertIndexed4(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        const std::uint8_t pair = src[x >> 1];
        dst[x] = palette[(x & 1) == 0 ? pair >> 4 : pair & 0x0F];
    }
}

void convertIndexed8(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                     const Palette& palette) {
    for (std::int32_t x = 0; x < count; ++x) {
        dst[x] = palette[src[x]];
    }
}

// The fourth byte is alpha or padding; the window is colour-keyed, so it is dropped.
void convertBgrx32(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
    for (std::int32_t x = 0; x < count; ++x, src += 4) {
        dst[x] = src[0] | src[1] << 8 | src[2] << 16;
    }
}

void convertBitFields16(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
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

void convertBitFields32(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
                        const BitFieldFormat& format) {
    for (std::int32_t x = 0; x < count; ++x, src += 4) {
        dst[x] =
            format(src[0] | src[1] << 8 | src[2] << 16 | static_cast<std::uint32_t>(src[3]) << 24);
    }
}

template <class ConvertRow>
void forEachVisibleRow(const RowLayout& layout, const InfoHeader& info, const Canvas& canvas,
                       ConvertRow convert) {
    for (std::int32_t y = 0; y < canvas.height; ++y) {
        const auto fileRow = static_cast<std::uint64_t>(info.topDown ? y : info.rows - 1 - y);
        convert(layout.data.data() + fileRow * layout.stride, canvas.row(y), canvas.width);
    }
}

bool isMasks888(const ChannelMasks& masks) {
    return masks.red == kMasks888.red && masks.green == kMasks888.green &&
           masks.blue == kMasks888.blue;
}

void decodeIndexed(const RowLayout& layout, const InfoHeader& info, const Palette& palette,
                   const Canvas& canvas) {
    auto convert = info.bitCount == 1   ? convertIndexed1
                   : info.bitCount == 4 ? convertIndexed4
                                        : convertIndexed8;
    forEachVisibleRow(layout, info, canvas,
                      [&](const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
                          convert(src, dst, count, palette);
                      });
}

void decodeBitFields(const RowLayout& layout, const InfoHeader& info, const ChannelMasks& masks,
                     const Canvas& canvas) {
    if (const Rgb16Layout common = Rgb16LayoutOf(masks);
        info.bitCount == 16 && common != Rgb16Layout::Other) {
        forEachVisibleRow(layout, info, canvas,
                          [common](const std::uint8_t* src, std::uint32_t* dst,
                                   std::int32_t count) { ConvertRgb16(common, src, dst, count); });
        return;
    }
    const BitFieldFormat format(masks);
    auto convert = info.bitCount == 16 ? convertBitFields16 : convertBitFields32;
    forEachVisibleRow(layout, info, canvas,
                      [&](const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
                          convert(src, dst, count, format);
                      });
}

}  // namespace

RowLayout locateRows(std::span<const std::uint8_t> data, const InfoHeader& info) {
    const std::uint64_t bitsPerRow =
        std::uint64_t{static_cast<std::uint32_t>(info.width)} * info.bitCount;
    const std::uint64_t stride = (bitsPerRow + 31) / 32 * 4;
    // Divided rather than multiplied: stride * rows can pass 2^64 for a hostile header.
    if (data.size() / stride < static_cast<std::uint64_t>(info.rows)) {
        throw EReadError();
    }
    return RowLayout{data, stride};
}

void decodeUncompressed(const RowLayout& layout, const InfoHeader& info, const Palette& palette,
                        const ChannelMasks& masks, const Canvas& canvas) {
    if (info.bitCount <= 8) {
        decodeIndexed(layout, info, palette, canvas);
    } else if (info.bitCount == 24) {
        forEachVisibleRow(layout, info, canvas, FastestBgr24Converter());
    } else if (info.bitCount == 32 && isMasks888(masks)) {
        forEachVisibleRow(layout, info, canvas, convertBgrx32);
    } else {
        decodeBitFields(layout, info, masks, canvas);
    }
}

}  // namespace floater::platform::bmp::detail
