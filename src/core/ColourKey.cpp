/*
 * Reduces rows of 32-bit pixels to one mask bit per pixel and, where asked, copies the row in the
 * same pass and reports which columns changed. Masks are built eight pixels at a time, with a
 * scalar loop for the end of a row, so nothing past the width is read or written. KeepRow drives
 * both copying functions; its Form argument settles at compile time whether pixels are stored
 * unchanged or with alpha. No state is held between calls.
 */
#include "core/ColourKey.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace floater::core {

namespace {

// Eight pixels into one mask byte: two four-pixel compares where SSE2 is there (every
// x86-64), a plain loop elsewhere.
std::uint8_t MaskByte(const std::uint32_t* pixel, std::uint32_t key) {
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    // The unaligned load is needed because a row of 32-bit pixels need not start on a 16-byte
    // boundary.
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4));
    const int lowKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, keys)));
    const int highKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, keys)));
    // Set compare bits mean key, the opposite of the mask, hence the inversion; the cast drops the
    // ones it puts above bit 7. With pixels 0 and 5 keyed, 1 | 2 << 4 is 0x21 and the byte becomes
    // 0xDE.
    return static_cast<std::uint8_t>(~(lowKeyed | highKeyed << 4));
#else
    unsigned bits = 0;
    for (unsigned bit = 0; bit < 8; ++bit) bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    return static_cast<std::uint8_t>(bits);
#endif
}

#if defined(__SSE2__)
// Four pixels in KeyedAlphaPixel form.
__m128i KeyedAlphaPixels(__m128i pixels, __m128i keys) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaqueAlpha));
    // The and-not clears the lanes that equal the key, colour and alpha alike, and lets the others
    // through with full alpha.
    return _mm_andnot_si128(_mm_cmpeq_epi32(pixels, keys), _mm_or_si128(pixels, opaque));
}
#endif

// Bits from `count` up stay clear, so a row's last byte marks no pixel past the width: three
// unkeyed pixels give 0x07.
std::uint8_t PartialMaskByte(const std::uint32_t* pixel, int count, std::uint32_t key) {
    unsigned bits = 0;
    for (int bit = 0; bit < count; ++bit) bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    return static_cast<std::uint8_t>(bits);
}

// How a kept row holds the incoming pixels: as they come, or in KeyedAlphaPixel form.
struct AsTheyCome {
    static std::uint32_t Kept(std::uint32_t pixel, std::uint32_t /*key*/) { return pixel; }
#if defined(__SSE2__)
    static __m128i Kept(__m128i pixels, __m128i /*keys*/) { return pixels; }
#endif
};

struct WithKeyedAlpha {
    static std::uint32_t Kept(std::uint32_t pixel, std::uint32_t key) {
        return KeyedAlphaPixel(pixel, key);
    }
#if defined(__SSE2__)
    static __m128i Kept(__m128i pixels, __m128i keys) { return KeyedAlphaPixels(pixels, keys); }
#endif
};

// The first `count` pixels of eight as KeepByte takes them.
template <class Form>
std::uint8_t KeepPartialByte(const std::uint32_t* pixel, int count, std::uint32_t key,
                             std::uint32_t* out, unsigned& changed) {
    unsigned bits = 0;
    changed = 0;
    for (int bit = 0; bit < count; ++bit) {
        const std::uint32_t kept = Form::Kept(pixel[bit], key);
        // The old pixel must be compared before the next line overwrites it.
        changed |= static_cast<unsigned>(out[bit] != kept) << bit;
        out[bit] = kept;
        // Tested on the incoming pixel, since the kept one may have had the key turned to zero.
        bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    }
    return static_cast<std::uint8_t>(bits);
}

// Eight pixels into eight kept ones and one mask byte; `changed` gets a bit for each kept
// pixel that was another before.
template <class Form>
std::uint8_t KeepByte(const std::uint32_t* pixel, std::uint32_t key, std::uint32_t* out,
                      unsigned& changed) {
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4));
    const __m128i lowKept = Form::Kept(low, keys);
    const __m128i highKept = Form::Kept(high, keys);
    auto* lowOut = reinterpret_cast<__m128i*>(out);
    auto* highOut = reinterpret_cast<__m128i*>(out + 4);
    const int lowSame =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(lowOut), lowKept)));
    const int highSame =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(highOut), highKept)));
    // The 0xFF matters: bits left set above the eighth would make bit_width in KeepRow report
    // columns far to the right. If only pixel 6 differs, the joined same bits are 0xBF and
    // `changed` is 0x40.
    changed = ~static_cast<unsigned>(lowSame | highSame << 4) & 0xFFu;
    _mm_storeu_si128(lowOut, lowKept);
    _mm_storeu_si128(highOut, highKept);
    const int lowKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, keys)));
    const int highKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, keys)));
    return static_cast<std::uint8_t>(~(lowKeyed | highKeyed << 4));
#else
    return KeepPartialByte<Form>(pixel, 8, key, out, changed);
#endif
}

// The row into `out` in the form's way and its mask bits into `maskRow`, in one pass; the
// columns in which `out` held other pixels before (its lines are fetched for the writes
// anyway).
template <class Form>
Columns KeepRow(const std::uint32_t* row, int width, std::uint32_t key, std::uint32_t* out,
                std::uint8_t* maskRow) {
    Columns differed;
    // Columns holds one span, so the lowest and highest changed bits are enough. For x = 8 and
    // changed = 0x24 they are bits 2 and 5, columns 10 and 13. Zero must be left out, as it has no
    // lowest bit.
    const auto note = [&](int x, unsigned changed) {
        if (changed == 0) return;
        differed.Add(x + std::countr_zero(changed));
        differed.Add(x + static_cast<int>(std::bit_width(changed)) - 1);
    };
    const int whole = width / 8 * 8;
    unsigned changed = 0;
    for (int x = 0; x < whole; x += 8) {
        *maskRow++ = KeepByte<Form>(row + x, key, out + x, changed);
        note(x, changed);
    }
    // At a width divisible by 8 `maskRow` already stands past the row's last byte, so nothing more
    // may be written.
    if (whole < width) {
        *maskRow = KeepPartialByte<Form>(row + whole, width - whole, key, out + whole, changed);
        note(whole, changed);
    }
    return differed;
}

}  // namespace

void BuildColourKeyMaskRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint8_t* maskRow) {
    const int wholeBytes = width / 8;
    const int rest = width % 8;
    for (int byte = 0; byte < wholeBytes; ++byte, row += 8) *maskRow++ = MaskByte(row, key);
    if (rest != 0) *maskRow = PartialMaskByte(row, rest, key);
}

Columns BuildKeyedAlphaRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint32_t* out, std::uint8_t* maskRow) {
    return KeepRow<WithKeyedAlpha>(row, width, key, out, maskRow);
}

Columns BuildKeyedRow(const std::uint32_t* row, int width, std::uint32_t key, std::uint32_t* out,
                      std::uint8_t* maskRow) {
    return KeepRow<AsTheyCome>(row, width, key, out, maskRow);
}

bool KeyedAlphaRowEquals(const std::uint32_t* kept, const std::uint32_t* row, int width,
                         std::uint32_t key) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + x));
        const __m128i same = _mm_cmpeq_epi32(KeyedAlphaPixels(pixels, keys), held);
        if (_mm_movemask_epi8(same) != 0xFFFF) return false;
    }
#endif
    // Takes the last zero to three pixels after the SSE2 loop, or the entire row where that loop
    // is not built.
    for (; x < width; ++x) {
        if (kept[x] != KeyedAlphaPixel(row[x], key)) return false;
    }
    return true;
}

}  // namespace floater::core
