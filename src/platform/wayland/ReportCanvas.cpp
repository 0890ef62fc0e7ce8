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

std::uint32_t& At(Canvas canvas, int x, int y) {
    return canvas.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
                         static_cast<std::size_t>(x)];
}

void FillRect(Canvas canvas, const core::Rect& rect, std::uint32_t rgb) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, canvas.width);
    const int bottom = std::min(rect.y + rect.height, canvas.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) At(canvas, x, y) = kOpaque | rgb;
    }
}

void FrameRect(Canvas canvas, const core::Rect& rect, std::uint32_t rgb) {
    FillRect(canvas, {rect.x, rect.y, rect.width, 1}, rgb);
    FillRect(canvas, {rect.x, rect.y + rect.height - 1, rect.width, 1}, rgb);
    FillRect(canvas, {rect.x, rect.y, 1, rect.height}, rgb);
    FillRect(canvas, {rect.x + rect.width - 1, rect.y, 1, rect.height}, rgb);
}

core::Rect Inset(const core::Rect& rect, std::int32_t by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// Every other pixel of the rectangle's edge, as X draws a one-on one-off dashed line.
void DottedFrame(Canvas canvas, const core::Rect& rect, std::uint32_t rgb) {
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    for (int y = rect.y; y <= bottom; ++y) {
        for (int x = rect.x; x <= right; ++x) {
            const bool edge = x == rect.x || x == right || y == rect.y || y == bottom;
            if (edge && (x + y - rect.x - rect.y) % 2 == 0) At(canvas, x, y) = kOpaque | rgb;
        }
    }
}

// Whether (x, y) lies in the bar from (cx, cy) - reach * d to + reach * d, d of unit length.
bool InBar(double x, double y, double cx, double cy, double reach, double dx, double dy) {
    const double along = (x - cx) * dx + (y - cy) * dy;
    const double across = -(x - cx) * dy + (y - cy) * dx;
    return std::abs(along) <= reach && std::abs(across) <= kCrossThickness / 2;
}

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

// A red disc with a white diagonal cross, its edges smoothed by sampling each pixel.
void PaintIcon(Canvas canvas, const core::Rect& box) {
    const double radius = box.width / 2.0;
    const double cx = box.x + radius;
    const double cy = box.y + radius;
    const double reach = radius * kCrossReach * std::numbers::sqrt2;
    const double unit = 1 / std::numbers::sqrt2;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            int red = 0;
            int white = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples;
                    const double py = y + (sy + 0.5) / kSamples;
                    // Squared distances: no maths library for the figure's process to load.
                    const double dx = px - cx;
                    const double dy = py - cy;
                    if (dx * dx + dy * dy > radius * radius) continue;
                    if (InBar(px, py, cx, cy, reach, unit, unit) ||
                        InBar(px, py, cx, cy, reach, unit, -unit)) {
                        ++white;
                    } else {
                        ++red;
                    }
                }
            }
            const int outside = kSamples * kSamples - red - white;
            At(canvas, x, y) = Mix(kIconRed, kIconWhite, kBackground, red, white, outside);
        }
    }
}

void PaintButton(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool pressed) {
    const core::Rect& button = layout.button;
    const std::uint32_t border = pressed ? kButtonPressedBorder : kButtonBorder;
    FillRect(canvas, button, pressed ? kButtonPressedFace : kButtonFace);
    FrameRect(canvas, button, border);
    FrameRect(canvas, Inset(button, 1), border);
    DottedFrame(canvas, Inset(button, kFocusInset), kText);
    font.Draw(canvas, layout.labelOrigin.X, layout.labelOrigin.Y, layout.buttonLabel, kText);
}

}  // namespace

void PaintReport(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool buttonPressed) {
    FillRect(canvas, {0, 0, layout.width, layout.height}, kBackground);
    PaintIcon(canvas, layout.icon);
    int baseline = layout.firstBaseline;
    for (const std::string& line : layout.lines) {
        font.Draw(canvas, layout.text.x, baseline, line, kText);
        baseline += layout.lineHeight;
    }
    PaintButton(canvas, layout, font, buttonPressed);
}

}  // namespace floater::platform::wayland
