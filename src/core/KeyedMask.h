// The shape of a colour-keyed window: one bit per pixel of the picture it shows, set where
// the pixel is not the key. Kept up to date row by row as the picture's rows change, so
// rows that did not change cost nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/ChangedArea.h"

namespace floater::core {

class KeyedMask final : public ChangedRowListener {
  public:
    // The mask of a width x height picture filled with `background`.
    KeyedMask(int width, int height, std::uint32_t key, std::uint32_t background);

    void RowChanged(int y, const std::uint32_t* row) override;

    // Whether any bit changed since the last call.
    [[nodiscard]] bool TakeChanged();
    // Rows of MaskRowBytes(width) bytes, least significant bit first.
    [[nodiscard]] std::span<const std::uint8_t> Bits() const { return bits_; }
    [[nodiscard]] bool Empty() const;

  private:
    int width_;
    std::uint32_t key_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> newRow_;
    bool changed_ = false;
};

}  // namespace floater::core
