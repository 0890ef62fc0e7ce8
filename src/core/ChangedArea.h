// Bringing the picture the window shows up to date with a new one: only rows that differ
// are copied, and the smallest rectangle that holds every changed pixel is what the X
// server repaints.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>

#include "core/Columns.h"
#include "core/Geometry.h"

namespace floater::core {

// How the shown picture keeps the incoming one's pixels: Equal(kept, row) whether a kept row
// already holds an incoming row, Keep(y, row, kept) writes it there and returns the columns
// in which the kept row changed.
template <class Rows>
concept RowKeeping = requires(Rows& rows, int y, const std::uint32_t* row, std::uint32_t* kept) {
    { rows.Equal(kept, row) } -> std::same_as<bool>;
    { rows.Keep(y, row, kept) } -> std::same_as<Columns>;
};

// Makes `shown` hold `incoming` (width x height pixels each, top row first) as `rows`
// keeps them and returns the area in which they differed.
template <RowKeeping Rows>
Rect CopyChangedRows(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming,
                     int width, int height, Rows& rows) {
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* a = shown.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* b = incoming.data() + static_cast<std::size_t>(y) * width;
        if (rows.Equal(a, b)) continue;
        if (top < 0) top = y;
        bottom = y;
        const Columns changed = rows.Keep(y, b, a);
        left = std::min(left, changed.first);
        right = std::max(right, changed.last);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Pixels kept as they come.
Rect CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height);

}  // namespace floater::core
