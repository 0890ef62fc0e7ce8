// Scaling a 5- or 6-bit channel to 0..255 as round(v * 255 / max), halves up, is exactly a
// multiply, an add and a shift; checked for every value below, so these layouts give the
// same colours as the general bit-field path, only faster.
#include "platform/bmp/Rgb16.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace floater::platform::bmp::detail {

namespace {

// Rgb16LayoutOf picks out the mask sets handled here, and ConvertRgb16 turns a row of such pixels
// into 0x00RRGGBB words. With SSE2 the row goes through in groups of eight and a scalar loop takes
// the rest; both paths use these constants, so a pixel's colour does not depend on its place in
// the row.
constexpr std::uint32_t kMul5 = 527;
constexpr std::uint32_t kAdd5 = 23;
constexpr std::uint32_t kMul6 = 259;
constexpr std::uint32_t kAdd6 = 33;

// For v = 16: 16 * 527 + 23 = 8455, and 8455 >> 6 = 132, the rounding of 131.6.
constexpr std::uint32_t Scale5(std::uint32_t v) { return (v * kMul5 + kAdd5) >> 6U; }
constexpr std::uint32_t Scale6(std::uint32_t v) { return (v * kMul6 + kAdd6) >> 6U; }

// The bit-field path's rounding: (v * 510 + max) / (2 * max).
constexpr bool ScalesExactly(std::uint32_t (*scale)(std::uint32_t), std::uint32_t max) {
    for (std::uint32_t v = 0; v <= max; ++v) {
        if (scale(v) != (v * 510 + max) / (2 * max)) return false;
    }
    return true;
}
static_assert(ScalesExactly(Scale5, 31));
static_assert(ScalesExactly(Scale6, 63));

struct Layout {
    unsigned redShift;
    unsigned greenShift;
    // Serves as the mask after the shift and also selects the scale: 63 means six bits, otherwise
    // five.
    std::uint32_t greenMax;
};

constexpr Layout k565{11, 5, 63};
constexpr Layout k555{10, 5, 31};

std::uint32_t ConvertOne(std::uint32_t pixel, const Layout& layout) {
    const std::uint32_t red = Scale5((pixel >> layout.redShift) & 31U);
    const std::uint32_t greenValue = (pixel >> layout.greenShift) & layout.greenMax;
    const std::uint32_t green = layout.greenMax == 63 ? Scale6(greenValue) : Scale5(greenValue);
    const std::uint32_t blue = Scale5(pixel & 31U);
    return red << 16U | green << 8U | blue;
}

#if defined(__SSE2__)
__m128i ScaleLanes(__m128i values, std::uint32_t mul, std::uint32_t add) {
    // Keeping only the low 16 bits loses nothing: the largest sums are 31 * 527 + 23 = 16360 and
    // 63 * 259 + 33 = 16350.
    const __m128i product = _mm_mullo_epi16(values, _mm_set1_epi16(static_cast<short>(mul)));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_set1_epi16(static_cast<short>(add))), 6);
}

// Eight pixels: channels in 16-bit lanes, scaled, then interleaved into 0x00RRGGBB words.
void ConvertEight(const std::uint8_t* src, std::uint32_t* dst, const Layout& layout) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i five = _mm_set1_epi16(31);
    const __m128i red =
        _mm_and_si128(_mm_srli_epi16(pixels, static_cast<int>(layout.redShift)), five);
    const __m128i greenValue =
        _mm_and_si128(_mm_srli_epi16(pixels, static_cast<int>(layout.greenShift)),
                      _mm_set1_epi16(static_cast<short>(layout.greenMax)));
    const __m128i blue = _mm_and_si128(pixels, five);
    const __m128i green = layout.greenMax == 63 ? ScaleLanes(greenValue, kMul6, kAdd6)
                                                : ScaleLanes(greenValue, kMul5, kAdd5);
    const __m128i greenBlue =
        _mm_or_si128(ScaleLanes(blue, kMul5, kAdd5), _mm_slli_epi16(green, 8));
    const __m128i redLanes = ScaleLanes(red, kMul5, kAdd5);
    // Each green-blue lane becomes the low half of a word and its red lane the high half, so
    // pixels 0 to 3 are stored here and 4 to 7 below.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi16(greenBlue, redLanes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4), _mm_unpackhi_epi16(greenBlue, redLanes));
}
#endif

void Convert(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count,
             const Layout& layout) {
    std::int32_t x = 0;
#if defined(__SSE2__)
    // Only full groups enter, so no load or store passes the row's end: for count 19, groups start
    // at 0 and 8, and pixels 16 to 18 are left.
    for (; x + 8 <= count; x += 8) ConvertEight(src + 2 * std::ptrdiff_t{x}, dst + x, layout);
#endif
    for (; x < count; ++x) {
        const std::uint8_t* pixel = src + 2 * std::ptrdiff_t{x};
        dst[x] = ConvertOne(static_cast<std::uint32_t>(pixel[0] | pixel[1] << 8), layout);
    }
}

}  // namespace

// The bit count is not looked at here; DecodeBitFields checks for 16 itself, since the masks alone
// do not settle the pixel size.
Rgb16Layout Rgb16LayoutOf(const ChannelMasks& masks) {
    if (masks.red == 0xF800 && masks.green == 0x07E0 && masks.blue == 0x001F) {
        return Rgb16Layout::Rgb565;
    }
    if (masks.red == 0x7C00 && masks.green == 0x03E0 && masks.blue == 0x001F) {
        return Rgb16Layout::Rgb555;
    }
    return Rgb16Layout::Other;
}

void ConvertRgb16(Rgb16Layout layout, const std::uint8_t* src, std::uint32_t* dst,
                  std::int32_t count) {
    // Every value but Rgb565 is converted as 5-5-5, so the caller must have ruled out Other.
    Convert(src, dst, count, layout == Rgb16Layout::Rgb565 ? k565 : k555);
}

}  // namespace floater::platform::bmp::detail
