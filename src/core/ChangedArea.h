// Bringing the picture the window shows up to date with a new one: only rows that differ
// are copied, and the smallest rectangle that holds every changed pixel is what the X
// server repaints.
#pragma once

#include <cstdint>
#include <span>

namespace floater::core {

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool Empty() const { return width == 0 || height == 0; }
    friend bool operator==(const Area&, const Area&) = default;
};

// Told of each row that changed, right after it is copied, while it is still in the cache.
class ChangedRowListener {
  public:
    ChangedRowListener() = default;
    ChangedRowListener(const ChangedRowListener&) = delete;
    ChangedRowListener& operator=(const ChangedRowListener&) = delete;
    ChangedRowListener(ChangedRowListener&&) = delete;
    ChangedRowListener& operator=(ChangedRowListener&&) = delete;
    virtual void RowChanged(int y, const std::uint32_t* row) = 0;

  protected:
    ~ChangedRowListener() = default;
};

// Makes `shown` equal to `incoming` (width x height pixels each, top row first) and returns
// the area in which they differed. `listener`, if any, hears of every row that differed.
Area CopyChanges(std::span<std::uint32_t> shown, std::span<const std::uint32_t> incoming, int width,
                 int height, ChangedRowListener* listener);

}  // namespace floater::core
