#include "core/MaskBands.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/ColourKey.h"

namespace floater::core {

namespace {

using Row = std::span<const std::uint8_t>;

// Up to 64 bits of the row from byte `at` on, the first bit lowest; zeros past the row.
std::uint64_t WordAt(Row row, std::size_t at) {
    const std::size_t available = row.size() - at;
    std::uint64_t word = 0;
    if (available >= sizeof word && std::endian::native == std::endian::little) {
        std::memcpy(&word, row.data() + at, sizeof word);
        return word;
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(available, sizeof word); ++i) {
        word |= std::uint64_t{row[at + i]} << (8 * i);
    }
    return word;
}

// Each run of set bits as a rectangle of row y. A word at a time: a bit that differs from
// the one before it starts or ends a run, and those edges come in order, start first.
void AppendRuns(Row row, int width, int y, std::vector<Rect>& bands) {
    std::uint64_t before = 0;  // the bit before the word, in its lowest place
    bool inRun = false;
    int start = 0;
    for (int base = 0; base < width; base += 64) {
        std::uint64_t bits = WordAt(row, static_cast<std::size_t>(base / 8));
        if (const int valid = width - base; valid < 64) {
            bits &= (std::uint64_t{1} << static_cast<unsigned>(valid)) - 1;
        }
        std::uint64_t edges = bits ^ (bits << 1U | before);
        before = bits >> 63U;
        for (; edges != 0; edges &= edges - 1) {
            const int at = base + std::countr_zero(edges);
            if (inRun) bands.push_back({start, y, at - start, 1});
            start = at;
            inRun = !inRun;
        }
    }
    if (inRun) bands.push_back({start, y, width - start, 1});
}

// The rectangles from `from` on are one row's runs; the band before them starts at
// `previous`. Equal runs fold into that band when it reaches down to this row.
bool SameRuns(const std::vector<Rect>& bands, std::size_t previous, std::size_t from, int y) {
    if (from - previous != bands.size() - from) return false;
    for (std::size_t i = 0; i < from - previous; ++i) {
        const Rect& above = bands[previous + i];
        const Rect& here = bands[from + i];
        if (above.y + above.height != y || above.x != here.x || above.width != here.width) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool MaskBands(std::span<const std::uint8_t> mask, int width, int height, std::size_t limit,
               std::vector<Rect>& bands) {
    bands.clear();
    const std::size_t rowBytes = MaskRowBytes(width);
    std::size_t previous = 0;  // where the last band's rectangles start
    for (int y = 0; y < height; ++y) {
        const std::size_t from = bands.size();
        AppendRuns(mask.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes), width, y, bands);
        if (from == bands.size()) continue;
        if (from > previous && SameRuns(bands, previous, from, y)) {
            bands.resize(from);
            for (std::size_t i = previous; i < from; ++i) ++bands[i].height;
            continue;
        }
        if (bands.size() > limit) return false;
        previous = from;
    }
    return true;
}

}  // namespace floater::core
