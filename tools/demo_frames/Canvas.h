// A small RGB picture with just enough drawing to paint the demo figure.
//
// Shapes are filled by testing each pixel centre, so edges are hard: a pixel is either
// untouched or takes the shape's colour, never a blend.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace floater::demo {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// An ellipse with radii rx, ry around `centre`, turned by `angle` radians (clockwise on
// screen, since y grows downwards).
struct Ellipse {
    Point centre;
    double rx = 0.0;
    double ry = 0.0;
    double angle = 0.0;
};

class Canvas {
  public:
    Canvas(int width, int height);  // filled with white

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Rgb at(int x, int y) const;  // top row is y == 0
    void set(int x, int y, Rgb colour);        // ignores pixels off the canvas

    void FillEllipse(const Ellipse& e, Rgb colour);
    void FillCircle(Point centre, double radius, Rgb colour);
    // Even-odd fill of the polygon through `corners`, closed back to the first.
    void FillPolygon(std::span<const Point> corners, Rgb colour);

    // Copies the non-white pixels of `layer` (same size) onto this canvas and rings them
    // with `thickness` pixels of `outline` wherever the layer is white.
    void Stamp(const Canvas& layer, Rgb outline, int thickness);
    // Copies the non-white pixels of `top` (same size) where this canvas is not white.
    void PaintInside(const Canvas& top);

  private:
    // True when a non-white pixel lies within `radius` of (x, y).
    [[nodiscard]] bool HasInkNear(int x, int y, int radius) const;
    void FillSpan(int y, double left, double right, Rgb colour);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace floater::demo
