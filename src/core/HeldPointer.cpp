#include "core/HeldPointer.h"

#include <algorithm>
#include <cmath>

namespace floater::core {

namespace {

// Kept on the area's last pixel at most; an empty area confines nothing.
double Clamped(double value, std::int32_t start, std::int32_t length) {
    if (length <= 0) return value;
    return std::clamp(value, static_cast<double>(start), static_cast<double>(start + length - 1));
}

}  // namespace

void HeldPointer::Start(double x, double y, const Rect& area) {
    area_ = area;
    x_ = Clamped(x, area.x, area.width);
    y_ = Clamped(y, area.y, area.height);
}

void HeldPointer::Move(double dx, double dy) {
    x_ = Clamped(x_ + dx, area_.x, area_.width);
    y_ = Clamped(y_ + dy, area_.y, area_.height);
}

Point HeldPointer::Position() const {
    return {static_cast<std::int32_t>(std::floor(x_)), static_cast<std::int32_t>(std::floor(y_))};
}

}  // namespace floater::core
