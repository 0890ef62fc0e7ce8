// SSSE3 is not part of the x86-64 baseline the program is built for, so the byte-shuffle
// converter is compiled for it alone and chosen at run time.
#include "platform/bmp/Bgr24.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define FLOATER_HAS_SHUFFLE 1
#endif

namespace floater::platform::bmp::detail {

namespace {

std::uint32_t LoadLittleEndian32(const std::uint8_t* src) {
    std::uint32_t word = 0;
    std::memcpy(&word, src, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return word;
}

#if defined(FLOATER_HAS_SHUFFLE)
// One 16-byte load holds four whole pixels; a shuffle spreads them over four words and
// zeroes the top bytes. The loads stop while 16 bytes are still there to read.
__attribute__((target("ssse3"))) void ConvertBgr24Shuffled(const std::uint8_t* src,
                                                           std::uint32_t* dst, std::int32_t count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    std::int32_t x = 0;
    for (; count - x >= 6; x += 4, src += 12) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_shuffle_epi8(bytes, spread));
    }
    ConvertBgr24Portable(src, dst + x, count - x);
}
#endif

}  // namespace

// Four pixels are three little-endian words: BGRB GRBG RBGR. Reading them whole halves the
// work of the byte-by-byte loop, which finishes the row.
void ConvertBgr24Portable(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
    std::int32_t x = 0;
    for (; x + 4 <= count; x += 4, src += 12) {
        const std::uint32_t w0 = LoadLittleEndian32(src);
        const std::uint32_t w1 = LoadLittleEndian32(src + 4);
        const std::uint32_t w2 = LoadLittleEndian32(src + 8);
        dst[x] = w0 & 0xFFFFFFU;
        dst[x + 1] = (w0 >> 24U | w1 << 8U) & 0xFFFFFFU;
        dst[x + 2] = (w1 >> 16U | w2 << 16U) & 0xFFFFFFU;
        dst[x + 3] = w2 >> 8U;
    }
    for (; x < count; ++x, src += 3) {
        dst[x] = src[0] | src[1] << 8 | src[2] << 16;
    }
}

Bgr24Converter ShuffleBgr24Converter() {
#if defined(FLOATER_HAS_SHUFFLE)
    if (__builtin_cpu_supports("ssse3")) return ConvertBgr24Shuffled;
#endif
    return nullptr;
}

Bgr24Converter FastestBgr24Converter() {
    static const Bgr24Converter fastest = [] {
        const Bgr24Converter shuffled = ShuffleBgr24Converter();
        return shuffled != nullptr ? shuffled : ConvertBgr24Portable;
    }();
    return fastest;
}

}  // namespace floater::platform::bmp::detail
