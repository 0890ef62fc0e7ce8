#include "core/ColourKey.h"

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
    return static_cast<std::uint8_t>(~(lowKeyed | highKeyed << 4));
#else
    unsigned bits = 0;
    for (unsigned bit = 0; bit < 8; ++bit) bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    return static_cast<std::uint8_t>(bits);
#endif
}

std::uint8_t PartialMaskByte(const std::uint32_t* pixel, int count, std::uint32_t key) {
    unsigned bits = 0;
    for (int bit = 0; bit < count; ++bit) bits |= static_cast<unsigned>(pixel[bit] != key) << bit;
    return static_cast<std::uint8_t>(bits);
}

}  // namespace

void BuildColourKeyMaskRow(const std::uint32_t* row, int width, std::uint32_t key,
                           std::uint8_t* maskRow) {
    const int wholeBytes = width / 8;
    const int rest = width % 8;
    for (int byte = 0; byte < wholeBytes; ++byte, row += 8) *maskRow++ = MaskByte(row, key);
    if (rest != 0) *maskRow = PartialMaskByte(row, rest, key);
}

}  // namespace floater::core
