/*
 * Keeps a picture's shape mask in step with its pixels. A changed row is copied and masked into
 * `newRow_`, then Take compares those bytes with the stored row and replaces them if they differ,
 * raising `changed_`. TakeChanged reads that flag and lowers it, so a second reader would miss the
 * change.
 */
#include "core/KeyedMask.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/ColourKey.h"

namespace floater::core {

KeyedMask::KeyedMask(int width, int height, std::uint32_t key, std::uint32_t background)
    : width_(width), key_(key), rowBytes_(MaskRowBytes(width)), newRow_(rowBytes_) {
    // One row is masked and repeated, as a plain background gives the same bits in every row;
    // `newRow_` is scratch space afterwards.
    const std::vector<std::uint32_t> backgroundRow(static_cast<std::size_t>(width), background);
    BuildColourKeyMaskRow(backgroundRow.data(), width, key, newRow_.data());
    bits_.reserve(rowBytes_ * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) bits_.insert(bits_.end(), newRow_.begin(), newRow_.end());
}

Columns KeyedMask::KeepRow(int y, const std::uint32_t* row, std::uint32_t* kept) {
    const Columns changed = BuildKeyedRow(row, width_, key_, kept, newRow_.data());
    Take(y);
    return changed;
}

Columns KeyedMask::KeepAlphaRow(int y, const std::uint32_t* row, std::uint32_t* kept) {
    const Columns changed = BuildKeyedAlphaRow(row, width_, key_, kept, newRow_.data());
    Take(y);
    return changed;
}

void KeyedMask::Take(int y) {
    std::uint8_t* bytes = bits_.data() + static_cast<std::size_t>(y) * rowBytes_;
    // Colours can change while the shape stays, and then the flag must not be raised.
    if (std::memcmp(bytes, newRow_.data(), rowBytes_) == 0) return;
    std::memcpy(bytes, newRow_.data(), rowBytes_);
    changed_ = true;
}

bool KeyedMask::TakeChanged() { return std::exchange(changed_, false); }

bool KeyedMask::Empty() const {
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b == 0; });
}

Rect CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, KeyedMask& mask) {
    KeyedRows rows(mask);
    return CopyChangedRows(shown, incoming, width, height, rows);
}

}  // namespace floater::core
