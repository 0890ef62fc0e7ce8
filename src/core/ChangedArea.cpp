#include "core/ChangedArea.h"

#include <cstring>

namespace floater::core {

namespace {

class SameRows {
  public:
    SameRows(int width, ChangedRowListener* listener)
        : bytes_(static_cast<std::size_t>(width) * sizeof(std::uint32_t)), listener_(listener) {}

    [[nodiscard]] static std::uint32_t Kept(std::uint32_t pixel) { return pixel; }
    [[nodiscard]] bool Equal(const std::uint32_t* kept, const std::uint32_t* row) const {
        return std::memcmp(kept, row, bytes_) == 0;
    }
    void Keep(int y, const std::uint32_t* row, std::uint32_t* kept) {
        std::memcpy(kept, row, bytes_);
        if (listener_ != nullptr) listener_->RowChanged(y, kept);
    }

  private:
    std::size_t bytes_;
    ChangedRowListener* listener_;
};

}  // namespace

Area CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, ChangedRowListener* listener) {
    SameRows rows(width, listener);
    return CopyChangedRows(shown, incoming, width, height, rows);
}

}  // namespace floater::core
