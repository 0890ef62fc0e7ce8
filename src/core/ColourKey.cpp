/*
 * Turns rows of pixels into mask bits and alpha pixels by comparing each pixel with the key. Rows
 * are taken eight pixels to a mask byte, and a last group of fewer than eight goes through the
 * Partial functions, which read no pixel past the row. BuildKeyedAlphaRow also compares each kept
 * pixel with its new value before overwriting it, which is how it learns the changed columns. The
 * SSE2 and plain paths give the same results, so a change to one must be made in the other.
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
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4));
    const int lowKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, keys)));
    const int highKeyed = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, keys)));
    // The compares mark key pixels, so the bits are inverted to mark shown ones. With the key at
    // pixels 0 and 5, lowKeyed is 1 and highKeyed is 2, together 0x21, and the byte becomes 0xDE.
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
    // Lanes equal to the key are cleared to zero; the others keep their colour and gain full
    // alpha.
    return _mm_andnot_si128(_mm_cmpeq_epi32(pixels, keys), _mm_or_si128(pixels, opaque));
}
#endif

// Bits from `count` up stay zero, so the padding after the row's last pixel counts as not shown.
std::uint8_t PartialMaskByte(const std::uint32_t* pixel, int count, std::uint32_t key) {
    unsigned bits = 0;
    for (int bit = 0; bit < count; ++bit) bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    return static_cast<std::uint8_t>(bits);
}

// The first `count` pixels of eight as KeyedAlphaByte takes them.
std::uint8_t PartialKeyedAlphaByte(const std::uint32_t* pixel, int count, std::uint32_t key,
                                   std::uint32_t* out, unsigned& changed) {
    unsigned bits = 0;
    changed = 0;
    for (int bit = 0; bit < count; ++bit) {
        const std::uint32_t kept = KeyedAlphaPixel(pixel[bit], key);
        // The old value has to be compared before the next line replaces it.
        changed |= static_cast<unsigned>(out[bit] != kept) << bit;
        out[bit] = kept;
        bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    }
    return static_cast<std::uint8_t>(bits);
}

// Eight pixels into eight kept ones and one mask byte; `changed` gets a bit for each kept
// pixel that was another before.
std::uint8_t KeyedAlphaByte(const std::uint32_t* pixel, std::uint32_t key, std::uint32_t* out,
                            unsigned& changed) {
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4));
    const __m128i lowKept = KeyedAlphaPixels(low, keys);
    const __m128i highKept = KeyedAlphaPixels(high, keys);
    auto* lowOut = reinterpret_cast<__m128i*>(out);
    auto* highOut = reinterpret_cast<__m128i*>(out + 4);
    // The kept pixels are read here, ahead of the stores below; after them every pixel would look
    // unchanged.
    const int lowSame =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(lowOut), lowKept)));
    const int highSame =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(highOut), highKept)));
    // Inverting also sets the 24 bits above the byte; unless they are masked off, bit_width would
    // report a last changed column far past these eight pixels.
    changed = ~static_cast<unsigned>(lowSame | highSame << 4) & 0xFFu;
    _mm_storeu_si128(lowOut, lowKept);
    _mm_storeu_si128(highOut, highKept);
    // The alpha byte's top bit is set exactly on the pixels shown.
    return static_cast<std::uint8_t>(_mm_movemask_ps(_mm_castsi128_ps(lowKept)) |
                                     _mm_movemask_ps(_mm_castsi128_ps(highKept)) << 4);
#else
    return PartialKeyedAlphaByte(pixel, 8, key, out, changed);
#endif
}

}  // namespace

void BuildColourKeyMaskRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint8_t* maskRow) {
    // A row 37 pixels wide gives 4 whole bytes and a rest of 5 pixels, which fill the low bits of
    // a fifth byte.
    const int wholeBytes = width / 8;
    const int rest = width % 8;
    for (int byte = 0; byte < wholeBytes; ++byte, row += 8) *maskRow++ = MaskByte(row, key);
    if (rest != 0) *maskRow = PartialMaskByte(row, rest, key);
}

Columns BuildKeyedAlphaRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint32_t* out, std::uint8_t* maskRow) {
    Columns differed;
    // Widens the result by the lowest and highest changed pixel of a group starting at x: for x =
    // 8 and changed = 0b00010100 it adds columns 10 and 12. Zero must return early, as it has no
    // lowest or highest bit to find.
    const auto note = [&](int x, unsigned changed) {
        if (changed == 0) return;
        differed.Add(x + std::countr_zero(changed));
        differed.Add(x + static_cast<int>(std::bit_width(changed)) - 1);
    };
    const int whole = width / 8 * 8;
    unsigned changed = 0;
    for (int x = 0; x < whole; x += 8) {
        *maskRow++ = KeyedAlphaByte(row + x, key, out + x, changed);
        note(x, changed);
    }
    if (whole < width) {
        *maskRow = PartialKeyedAlphaByte(row + whole, width - whole, key, out + whole, changed);
        note(whole, changed);
    }
    return differed;
}

// Converts the incoming pixels on the fly and writes nothing, stopping at the first group that
// differs.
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
    // Takes the up to three pixels left after the groups of four, or the whole row without SSE2.
    for (; x < width; ++x) {
        if (kept[x] != KeyedAlphaPixel(row[x], key)) return false;
    }
    return true;
}

}  // namespace floater::core
