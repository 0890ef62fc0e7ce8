#include "core/ChangedArea.h"

#include <algorithm>
#include <cstring>

namespace floater::core {

Area CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, ChangedRowListener* listener) {
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* a = shown.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* b = incoming.data() + static_cast<std::size_t>(y) * width;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // Only columns outside the span found so far can widen it.
        int first = 0;
        while (first < left && a[first] == b[first]) ++first;
        left = std::min(left, first);
        int last = width - 1;
        while (last > right && a[last] == b[last]) --last;
        right = std::max(right, last);
        std::memcpy(a, b, rowBytes);
        if (listener != nullptr) listener->RowChanged(y, a);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace floater::core
