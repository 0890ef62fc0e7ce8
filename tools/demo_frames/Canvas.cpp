/*
 * Paints hard-edged shapes into a row-by-row buffer that starts out white, where white doubles as
 * "nothing drawn here". The fills work out which pixel centres lie inside a shape and write
 * through set, which drops coordinates off the canvas; at makes no such check, so its callers must
 * stay in range. Stamp and PaintInside index the other canvas with this one's coordinates, so it
 * must be at least as large.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace floater::demo {

namespace {

// Pixel (x, y) covers [x, x+1) x [y, y+1); shapes are sampled at its centre.
double Centre(int i) { return i + 0.5; }

int Clamp(double v, int lo, int hi) { return std::clamp(static_cast<int>(std::floor(v)), lo, hi); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite) {}

Rgb Canvas::at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = colour;
}

void Canvas::FillEllipse(const Ellipse& e, Rgb colour) {
    // The larger radius bounds the ellipse at any angle, so one square box serves every rotation.
    const double reach = std::max(e.rx, e.ry);
    const double c = std::cos(e.angle);
    const double s = std::sin(e.angle);
    const int y0 = Clamp(e.centre.y - reach, 0, height_ - 1);
    const int y1 = Clamp(e.centre.y + reach, 0, height_ - 1);
    const int x0 = Clamp(e.centre.x - reach, 0, width_ - 1);
    const int x1 = Clamp(e.centre.x + reach, 0, width_ - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = Centre(x) - e.centre.x;
            const double dy = Centre(y) - e.centre.y;
            // Turns the offset back by the angle and divides by the radii, which maps the ellipse
            // to the unit circle; both radii must be non-zero.
            const double u = (dx * c + dy * s) / e.rx;
            const double v = (dy * c - dx * s) / e.ry;
            if (u * u + v * v <= 1.0) {
                set(x, y, colour);
            }
        }
    }
}

void Canvas::FillCircle(Point centre, double radius, Rgb colour) {
    FillEllipse({centre, radius, radius, 0.0}, colour);
}

void Canvas::FillPolygon(std::span<const Point> corners, Rgb colour) {
    std::vector<double> crossings;
    for (int y = 0; y < height_; ++y) {
        const double sy = Centre(y);
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % corners.size()];
            // Treating an end exactly on the row as above it counts a corner once where the
            // outline passes through, keeps the crossings even in number, and skips level edges,
            // so b.y - a.y is never zero below.
            if ((a.y <= sy) != (b.y <= sy)) {
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            FillSpan(y, crossings[i], crossings[i + 1], colour);
        }
    }
}

void Canvas::FillSpan(int y, double left, double right, Rgb colour) {
    // The upper limit is width_, not width_ - 1, so a span starting beyond the right edge gives an
    // empty loop.
    for (int x = Clamp(left, 0, width_); x < width_ && Centre(x) <= right; ++x) {
        if (Centre(x) >= left) {
            set(x, y, colour);
        }
    }
}

bool Canvas::HasInkNear(int x, int y, int radius) const {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            const bool inside = nx >= 0 && ny >= 0 && nx < width_ && ny < height_;
            // The added radius rounds the disc: for radius 3 the limit is 12, so (3, 1) at 10
            // counts and (3, 2) at 13 does not. Testing inside first keeps at in range.
            if (inside && dx * dx + dy * dy <= radius * radius + radius && at(nx, ny) != kWhite) {
                return true;
            }
        }
    }
    return false;
}

void Canvas::Stamp(const Canvas& layer, Rgb outline, int thickness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgb ink = layer.at(x, y);
            if (ink != kWhite) {
                set(x, y, ink);
            } else if (layer.HasInkNear(x, y, thickness)) {
                set(x, y, outline);
            }
        }
    }
}

void Canvas::PaintInside(const Canvas& top) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y) != kWhite && top.at(x, y) != kWhite) {
                set(x, y, top.at(x, y));
            }
        }
    }
}

}  // namespace floater::demo
