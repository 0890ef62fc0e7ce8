#include "core/StreamedCopy.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace floater::core {

namespace {

// Streaming stores take 16-byte aligned addresses: the pixels before the first such address
// and after the last whole group are copied plainly.
void StreamRow(const std::uint32_t* from, std::uint32_t* to, int count) {
    int x = 0;
#if defined(__SSE2__)
    constexpr std::uintptr_t kAlign = 16;
    while (x < count && reinterpret_cast<std::uintptr_t>(to + x) % kAlign != 0) {
        to[x] = from[x];
        ++x;
    }
    for (; x + 4 <= count; x += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
    }
#endif
    std::copy(from + x, from + count, to + x);
}

}  // namespace

void StreamArea(std::span<const std::uint32_t> from, std::span<std::uint32_t> to, int width,
                Rect area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * width + area.x;
        StreamRow(from.data() + start, to.data() + start, area.width);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the stores reach memory before the request that makes the server read it
#endif
}

}  // namespace floater::core
