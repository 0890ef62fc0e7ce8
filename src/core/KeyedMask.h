// The shape of a colour-keyed window: one bit per pixel of the picture it shows, set where
// the pixel is not the key. Kept up to date row by row as the picture's rows change, so
// rows that did not change cost nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/ChangedArea.h"
#include "core/ColourKey.h"

namespace floater::core {

class KeyedMask final : public ChangedRowListener {
  public:
    // The mask of a width x height picture filled with `background`.
    KeyedMask(int width, int height, std::uint32_t key, std::uint32_t background);

    void RowChanged(int y, const std::uint32_t* row, Columns changed) override;
    // Writes `row` into `kept` in KeyedAlphaPixel form and takes its bits, in one pass;
    // returns the columns in which `kept` changed.
    Columns KeepAlphaRow(int y, const std::uint32_t* row, std::uint32_t* kept);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] std::uint32_t Key() const { return key_; }

    // Whether any bit changed since the last call.
    [[nodiscard]] bool TakeChanged();
    // Rows of MaskRowBytes(width) bytes, least significant bit first.
    [[nodiscard]] std::span<const std::uint8_t> Bits() const { return bits_; }
    [[nodiscard]] bool Empty() const;

  private:
    // Makes the first `count` bytes of the new row row y's, from byte `from` on.
    void Take(int y, std::size_t from, std::size_t count);

    int width_;
    std::uint32_t key_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> newRow_;
    bool changed_ = false;
};

// Rows kept as a window with an alpha channel keeps them, for CopyChangedRows: the alpha
// and the mask come from the same pass over each changed row.
class KeyedAlphaRows {
  public:
    explicit KeyedAlphaRows(KeyedMask& mask) : mask_(mask) {}

    [[nodiscard]] bool Equal(const std::uint32_t* kept, const std::uint32_t* row) const {
        return KeyedAlphaRowEquals(kept, row, mask_.Width(), mask_.Key());
    }
    Columns Keep(int y, const std::uint32_t* row, std::uint32_t* kept) {
        return mask_.KeepAlphaRow(y, row, kept);
    }

  private:
    KeyedMask& mask_;
};

}  // namespace floater::core
