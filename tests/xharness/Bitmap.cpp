/*
 * Keeps the cells in one row-major vector that at() and set() index the same way, row y starting
 * at y * width_. Reads outside the grid give false and writes there are dropped, so callers need
 * no bounds checks of their own. The stream output joins the size, count() and sketch() into one
 * failure message.
 */
#include "xharness/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace floater::xharness {

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * height, false) {
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
}

bool Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return cells_[static_cast<size_t>(y) * width_ + x];
}

void Bitmap::set(int x, int y, bool in) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cells_[static_cast<size_t>(y) * width_ + x] = in;
}

void Bitmap::fill(const Rect& area) {
    // The far edges come from the unclipped area: x = -5 with width 20 fills columns 0 to 14, not
    // 0 to 19.
    const int right = std::min(width_, area.x + area.width);
    const int bottom = std::min(height_, area.y + area.height);
    for (int y = std::max(0, area.y); y < bottom; ++y) {
        for (int x = std::max(0, area.x); x < right; ++x) set(x, y);
    }
}

int Bitmap::count() const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), true));
}

char Bitmap::blockChar(int left, int top, int cell) const {
    int in = 0;
    int all = 0;
    // Blocks at the right and bottom edges may be cut short; `all` counts just the cells inside
    // the grid, so a full 5-wide remainder still gives '#'.
    for (int y = top; y < std::min(height_, top + cell); ++y) {
        for (int x = left; x < std::min(width_, left + cell); ++x) {
            in += at(x, y) ? 1 : 0;
            ++all;
        }
    }
    if (in == 0) return '.';
    return in == all ? '#' : '+';
}

std::string Bitmap::sketch(int cell) const {
    std::string text;
    for (int top = 0; top < height_; top += cell) {
        for (int left = 0; left < width_; left += cell) text += blockChar(left, top, cell);
        text += '\n';
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Bitmap& bitmap) {
    return out << bitmap.width() << "x" << bitmap.height() << " bitmap, " << bitmap.count()
               << " in:\n"
               << bitmap.sketch();
}

}  // namespace floater::xharness
