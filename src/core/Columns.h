// A run of columns of one row, first to last; none when first > last.
#pragma once

#include <algorithm>

namespace floater::core {

struct Columns {
    int first = 0;
    int last = -1;

    [[nodiscard]] bool Empty() const { return first > last; }
    // Widened to hold column x.
    void Add(int x) {
        if (Empty()) {
            first = last = x;
            return;
        }
        first = std::min(first, x);
        last = std::max(last, x);
    }
    friend bool operator==(const Columns&, const Columns&) = default;
};

}  // namespace floater::core
