/*
 * Keeps the mask in step with the picture one row at a time. Both update paths build the new bytes
 * in the shared newRow_ and then call Take, which stores them and raises changed_ only if they
 * differ. A fresh mask starts with changed_ false, so TakeChanged does not report the initial
 * shape.
 */
#include "core/KeyedMask.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/ColourKey.h"

namespace floater::core {

KeyedMask::KeyedMask(int width, int height, std::uint32_t key, std::uint32_t background)
    : width_(width), key_(key), rowBytes_(MaskRowBytes(width)), newRow_(rowBytes_) {
    const std::vector<std::uint32_t> backgroundRow(static_cast<std::size_t>(width), background);
    BuildColourKeyMaskRow(backgroundRow.data(), width, key, newRow_.data());
    bits_.reserve(rowBytes_ * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) bits_.insert(bits_.end(), newRow_.begin(), newRow_.end());
}

// Only the mask bytes that hold changed columns are built again.
void KeyedMask::RowChanged(int y, const std::uint32_t* row, Columns changed) {
    if (changed.Empty()) return;
    // Widens the columns to whole bytes, cut at the row's end. In a row 20 wide, changes in
    // columns 10 to 17 touch bytes 1 and 2, so pixels 8 to 19 are read again.
    const int firstByte = changed.first / 8;
    const int byteCount = changed.last / 8 - firstByte + 1;
    const int from = firstByte * 8;
    BuildColourKeyMaskRow(row + from, std::min(width_, from + byteCount * 8) - from, key_,
                          newRow_.data());
    Take(y, static_cast<std::size_t>(firstByte), static_cast<std::size_t>(byteCount));
}

Columns KeyedMask::KeepAlphaRow(int y, const std::uint32_t* row, std::uint32_t* kept) {
    const Columns changed = BuildKeyedAlphaRow(row, width_, key_, kept, newRow_.data());
    Take(y, 0, rowBytes_);
    return changed;
}

void KeyedMask::Take(int y, std::size_t from, std::size_t count) {
    std::uint8_t* bytes = bits_.data() + static_cast<std::size_t>(y) * rowBytes_ + from;
    // A row can change colour without changing shape; equal bytes then leave changed_ as it was.
    if (std::memcmp(bytes, newRow_.data(), count) == 0) return;
    std::memcpy(bytes, newRow_.data(), count);
    changed_ = true;
}

bool KeyedMask::TakeChanged() { return std::exchange(changed_, false); }

bool KeyedMask::Empty() const {
    return std::all_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace floater::core
