#include "core/ChangedArea.h"

#include <cstring>

namespace floater::core {

namespace {

class SameRows {
  public:
    SameRows(int width, ChangedRowListener* listener)
        : width_(width),
          bytes_(static_cast<std::size_t>(width) * sizeof(std::uint32_t)),
          listener_(listener) {}

    [[nodiscard]] bool Equal(const std::uint32_t* kept, const std::uint32_t* row) const {
        return std::memcmp(kept, row, bytes_) == 0;
    }
    // The rows differ (Equal said so), so both scans stop at a pixel that changed.
    Columns Keep(int y, const std::uint32_t* row, std::uint32_t* kept) {
        Columns changed{0, width_ - 1};
        while (kept[changed.first] == row[changed.first]) ++changed.first;
        while (kept[changed.last] == row[changed.last]) --changed.last;
        std::memcpy(kept, row, bytes_);
        if (listener_ != nullptr) listener_->RowChanged(y, kept);
        return changed;
    }

  private:
    int width_;
    std::size_t bytes_;
    ChangedRowListener* listener_;
};

}  // namespace

Rect CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, ChangedRowListener* listener) {
    SameRows rows(width, listener);
    return CopyChangedRows(shown, incoming, width, height, rows);
}

}  // namespace floater::core
