#include "core/ChangedArea.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace floater::core {

namespace {

#if defined(__SSE2__)
// A bit for each of the four pixels from `a` and `b` on that differ, the first lowest.
unsigned DifferingOfFour(const std::uint32_t* a, const std::uint32_t* b) {
    const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(left, right)));
    return ~static_cast<unsigned>(same) & 0xFU;
}
#endif

// The first column in which two rows that differ somewhere differ, and the last one, found
// from there on forwards: the lines between are fetched for the copy anyway, and the
// processor's prefetch follows a forward stream. Four pixels at a time where SSE2 is there
// (every x86-64).
int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int width) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
        if (const unsigned differing = DifferingOfFour(a + x, b + x); differing != 0) {
            return x + std::countr_zero(differing);
        }
    }
#endif
    while (a[x] == b[x]) ++x;
    return x;
}

int LastDifference(const std::uint32_t* a, const std::uint32_t* b, int first, int width) {
    int last = first;
    int x = first + 1;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
        if (const unsigned differing = DifferingOfFour(a + x, b + x); differing != 0) {
            last = x + static_cast<int>(std::bit_width(differing)) - 1;
        }
    }
#endif
    for (; x < width; ++x) {
        if (a[x] != b[x]) last = x;
    }
    return last;
}

class SameRows {
  public:
    explicit SameRows(int width)
        : width_(width), bytes_(static_cast<std::size_t>(width) * sizeof(std::uint32_t)) {}

    [[nodiscard]] bool Equal(const std::uint32_t* kept, const std::uint32_t* row) const {
        return std::memcmp(kept, row, bytes_) == 0;
    }
    // The rows differ (Equal said so); only the pixels from the first to the last changed
    // one are copied, the others are the same.
    Columns Keep(int /*y*/, const std::uint32_t* row, std::uint32_t* kept) {
        const int first = FirstDifference(kept, row, width_);
        const Columns changed{first, LastDifference(kept, row, first, width_)};
        std::copy(row + changed.first, row + changed.last + 1, kept + changed.first);
        return changed;
    }

  private:
    int width_;
    std::size_t bytes_;
};

}  // namespace

Rect CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height) {
    SameRows rows(width);
    return CopyChangedRows(shown, incoming, width, height, rows);
}

}  // namespace floater::core
