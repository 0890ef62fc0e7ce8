/*
 * Paints the whole report box into a pixel buffer, back to front: the background, the icon, the
 * lines of text, then the button with its label. The layout is in unscaled units, and each part is
 * multiplied by the scale just before it is drawn, so the proportions are the same at every scale.
 * Rectangles go through FillRect(), which clips to the canvas, while the icon writes its pixels
 * directly, each mixed from a count of samples.
 */
#include "platform/wayland/ReportCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/ReportLook.h"

namespace floater::platform::wayland {

namespace {

using namespace core::report_look;

constexpr int kSamples = 4;  // per pixel and axis, for the icon's smooth edges

constexpr std::uint32_t kOpaque = 0xFF000000U;

// Does no range check: FillRect() clips before it comes here, and PaintIcon() relies on the icon's
// box lying inside the canvas.
std::uint32_t& At(Canvas canvas, int x, int y) {
    return canvas.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
                         static_cast<std::size_t>(x)];
}

// The far edges are exclusive, so a rectangle that is empty or wholly outside the canvas draws
// nothing. The colour comes without alpha and is made opaque here.
void FillRect(Canvas canvas, const core::Rect& rect, std::uint32_t rgb) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, canvas.width);
    const int bottom = std::min(rect.y + rect.height, canvas.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) At(canvas, x, y) = kOpaque | rgb;
    }
}

core::Rect Times(const core::Rect& rect, int scale) {
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

// A border `thickness` pixels wide inside the rectangle.
void FrameRect(Canvas canvas, const core::Rect& rect, std::uint32_t rgb, int thickness) {
    FillRect(canvas, {rect.x, rect.y, rect.width, thickness}, rgb);
    FillRect(canvas, {rect.x, rect.y + rect.height - thickness, rect.width, thickness}, rgb);
    FillRect(canvas, {rect.x, rect.y, thickness, rect.height}, rgb);
    FillRect(canvas, {rect.x + rect.width - thickness, rect.y, thickness, rect.height}, rgb);
}

core::Rect Inset(const core::Rect& rect, std::int32_t by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// Every other pixel of the rectangle's edge, as X draws a one-on one-off dashed line; at a
// scale each dot is a scale x scale block.
void DottedFrame(Canvas canvas, const core::Rect& rect, std::uint32_t rgb, int scale) {
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    for (int y = rect.y; y <= bottom; ++y) {
        for (int x = rect.x; x <= right; ++x) {
            const bool edge = x == rect.x || x == right || y == rect.y || y == bottom;
            // The parity is counted from the rectangle's own corner, so the top-left dot is always
            // set wherever the frame lies; an edge 5 long has dots at 0, 2 and 4.
            if (edge && (x + y - rect.x - rect.y) % 2 == 0) {
                FillRect(canvas, Times({x, y, 1, 1}, scale), rgb);
            }
        }
    }
}

struct Bar {
    double cx = 0;  // the centre
    double cy = 0;
    double reach = 0;      // from the centre along d
    double halfWidth = 0;  // from the centre across d
};

// Whether (x, y) lies in the bar along (dx, dy), of unit length.
bool InBar(const Bar& bar, double x, double y, double dx, double dy) {
    // Dot products with the direction and with its perpendicular; they are distances in pixels
    // because the direction has length 1.
    const double along = (x - bar.cx) * dx + (y - bar.cy) * dy;
    const double across = -(x - bar.cx) * dy + (y - bar.cy) * dx;
    return std::abs(along) <= bar.reach && std::abs(across) <= bar.halfWidth;
}

// The average of three colours weighted by their sample counts, channel by channel. Adding half
// the total rounds to nearest: 8 samples of 255 and 8 of 0 give (2040 + 8) / 16 = 128. The counts
// must not all be zero; PaintIcon() passes 16 in total.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, int na, int nb, int nc) {
    const int total = na + nb + nc;
    std::uint32_t out = kOpaque;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const auto channel = [shift](std::uint32_t rgb) {
            return static_cast<int>((rgb >> shift) & 0xFFU);
        };
        const int sum = channel(a) * na + channel(b) * nb + channel(c) * nc;
        out |= static_cast<std::uint32_t>((sum + total / 2) / total) << shift;
    }
    return out;
}

// A red disc with a white diagonal cross, its edges smoothed by sampling each pixel; `box`
// in canvas pixels, `scale` of them to a layout unit.
void PaintIcon(Canvas canvas, const core::Rect& box, int scale) {
    const double radius = box.width / 2.0;
    const double cx = box.x + radius;
    const double cy = box.y + radius;
    // The square root of 2 turns a reach measured along x and y into a length along the diagonal,
    // so each arm ends kCrossReach of the radius away from the centre on both axes.
    const Bar bar{cx, cy, radius * kCrossReach * std::numbers::sqrt2, kCrossThickness * scale / 2};
    const double unit = 1 / std::numbers::sqrt2;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            int red = 0;
            int white = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel, so none is shared with a neighbouring pixel.
                    const double px = x + (sx + 0.5) / kSamples;
                    const double py = y + (sy + 0.5) / kSamples;
                    // Squared distances: no maths library for the figure's process to load.
                    const double dx = px - cx;
                    const double dy = py - cy;
                    if (dx * dx + dy * dy > radius * radius) continue;
                    // The same bar tried along both diagonals makes the cross.
                    if (InBar(bar, px, py, unit, unit) || InBar(bar, px, py, unit, -unit)) {
                        ++white;
                    } else {
                        ++red;
                    }
                }
            }
            // Samples outside the disc count as kBackground rather than as what the canvas holds,
            // so the icon blends in only on that colour.
            const int outside = kSamples * kSamples - red - white;
            At(canvas, x, y) = Mix(kIconRed, kIconWhite, kBackground, red, white, outside);
        }
    }
}

void PaintButton(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool pressed, int scale) {
    const core::Rect button = Times(layout.button, scale);
    const std::uint32_t border = pressed ? kButtonPressedBorder : kButtonBorder;
    FillRect(canvas, button, pressed ? kButtonPressedFace : kButtonFace);
    FrameRect(canvas, button, border, scale);
    FrameRect(canvas, Inset(button, scale), border, scale);
    // Takes the unscaled button, unlike the calls above, because DottedFrame() scales each dot
    // itself; passing the scaled one would apply the scale twice.
    DottedFrame(canvas, Inset(layout.button, kFocusInset), kText, scale);
    font.Draw(canvas, layout.labelOrigin.X * scale, layout.labelOrigin.Y * scale,
              layout.buttonLabel, kText);
}

}  // namespace

void PaintReport(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool buttonPressed, int scale) {
    FillRect(canvas, Times({0, 0, layout.width, layout.height}, scale), kBackground);
    PaintIcon(canvas, Times(layout.icon, scale), scale);
    // Baselines advance in layout units and are scaled afterwards, so the spacing follows the
    // layout and not the metrics of the larger font: a line height of 15 at scale 2 is 30 pixels.
    int baseline = layout.firstBaseline;
    for (const std::string& line : layout.lines) {
        font.Draw(canvas, layout.text.x * scale, baseline * scale, line, kText);
        baseline += layout.lineHeight;
    }
    PaintButton(canvas, layout, font, buttonPressed, scale);
}

}  // namespace floater::platform::wayland
