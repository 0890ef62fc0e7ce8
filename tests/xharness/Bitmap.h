// A width x height grid of "in" / "out" cells, e.g. which pixels of a window are inside one
// of its SHAPE regions.
#pragma once

#include <string>
#include <vector>

#include "xharness/Geometry.h"

namespace floater::xharness {

class Bitmap {
  public:
    Bitmap(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool at(int x, int y) const;
    void set(int x, int y, bool in = true);
    // Sets every cell of `area` that lies inside the grid.
    void fill(const Rect& area);
    [[nodiscard]] int count() const;  // cells that are in
    // A coarse picture for failure messages: one character per `cell` x `cell` block,
    // '#' all in, '.' all out, '+' mixed.
    [[nodiscard]] std::string sketch(int cell = 10) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

  private:
    [[nodiscard]] char blockChar(int left, int top, int cell) const;

    int width_;
    int height_;
    std::vector<bool> cells_;
};

std::ostream& operator<<(std::ostream& out, const Bitmap& bitmap);

}  // namespace floater::xharness
