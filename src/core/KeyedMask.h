// The shape of a colour-keyed window: one bit per pixel of the picture it shows, set where
// the pixel is not the key. Kept up to date row by row as the picture's rows change, so
// rows that did not change cost nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/ChangedArea.h"
#include "core/ColourKey.h"

namespace floater::core {

class KeyedMask {
  public:
    // The mask of a width x height picture filled with `background`.
    KeyedMask(int width, int height, std::uint32_t key, std::uint32_t background);

    // Writes `row` into `kept` as it comes and takes its bits as row y's, in one pass;
    // returns the columns in which `kept` changed.
    Columns KeepRow(int y, const std::uint32_t* row, std::uint32_t* kept);
    // The same with `kept` in KeyedAlphaPixel form.
    Columns KeepAlphaRow(int y, const std::uint32_t* row, std::uint32_t* kept);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] std::uint32_t Key() const { return key_; }

    // Whether any bit changed since the last call.
    [[nodiscard]] bool TakeChanged();
    // Rows of MaskRowBytes(width) bytes, least significant bit first.
    [[nodiscard]] std::span<const std::uint8_t> Bits() const { return bits_; }
    [[nodiscard]] bool Empty() const;

  private:
    // Makes the new row row y's.
    void Take(int y);

    int width_;
    std::uint32_t key_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> newRow_;
    bool changed_ = false;
};

// Rows kept as they come, for CopyChangedRows: a changed row is copied, compared and masked
// in one pass.
class KeyedRows {
  public:
    explicit KeyedRows(KeyedMask& mask)
        : mask_(mask), bytes_(static_cast<std::size_t>(mask.Width()) * sizeof(std::uint32_t)) {}

    [[nodiscard]] bool Equal(const std::uint32_t* kept, const std::uint32_t* row) const {
        return std::memcmp(kept, row, bytes_) == 0;
    }
    Columns Keep(int y, const std::uint32_t* row, std::uint32_t* kept) {
        return mask_.KeepRow(y, row, kept);
    }

  private:
    KeyedMask& mask_;
    std::size_t bytes_;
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

// CopyChanges for a colour-keyed picture: `mask` takes every row that changed.
Rect CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, KeyedMask& mask);

}  // namespace floater::core
