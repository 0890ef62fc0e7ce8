// Rectangles in root (screen) coordinates.
#pragma once

#include <ostream>

namespace floater::xharness {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] Point origin() const { return {x, y}; }
    [[nodiscard]] Point centre() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A window as X sees it: `inner` is the area inside its border.
struct WindowGeometry {
    Rect inner;
    int border = 0;

    // The area the window covers on screen, border included.
    [[nodiscard]] Rect outer() const {
        return {inner.x - border, inner.y - border, inner.width + 2 * border,
                inner.height + 2 * border};
    }
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

}  // namespace floater::xharness
