#include "platform/x11/ReportPainter.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <span>
#include <string>

#include "core/ReportLook.h"
#include "platform/x11/XftLibrary.h"

namespace floater::platform::x11 {

namespace {

using namespace core::report_look;

constexpr int kCirclePoints = 64;

// Moves all four sides inwards: {0, 0, 20, 10} by 1 gives {1, 1, 18, 8}.
core::Rect Inset(const core::Rect& rect, std::int32_t by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

struct Centre {
    double x;
    double y;
};

// The sine of x in [-pi, pi] by its series, exact to the last bits of a double there.
constexpr double SeriesSine(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n <= 14; ++n) {
        // Each term comes from the one before, which avoids powers and factorials: n = 1 gives
        // -x^3/6, n = 2 gives x^5/120.
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1));
        sum += term;
    }
    return sum;
}

// The angle moved into [-pi, pi].
constexpr double Wrapped(double angle) {
    // One subtraction is enough, and only on the upper side: the angles passed in start at 0 and
    // stay below 2.5 pi, so the result stays below pi / 2 when a turn is taken off.
    return angle > std::numbers::pi ? angle - 2 * std::numbers::pi : angle;
}

// The unit circle's points, worked out when compiling: the program links no maths library
// for one icon (libm alone would cost a third of a megabyte of resident memory).
constexpr std::array<Centre, kCirclePoints> kUnitCircle = [] {
    std::array<Centre, kCirclePoints> points{};
    for (int i = 0; i < kCirclePoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / kCirclePoints;
        // The cosine is taken as the sine a quarter turn ahead, so one series serves both
        // coordinates. Point 0 is (1, 0).
        points[static_cast<std::size_t>(i)] = {SeriesSine(Wrapped(angle + std::numbers::pi / 2)),
                                               SeriesSine(Wrapped(angle))};
    }
    return points;
}();

std::array<XPointDouble, kCirclePoints> CirclePolygon(Centre c, double radius) {
    std::array<XPointDouble, kCirclePoints> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = {c.x + radius * kUnitCircle[i].x, c.y + radius * kUnitCircle[i].y};
    }
    return points;
}

// A bar of the cross from (c - reach*d) to (c + reach*d), d = (dx, dy) of unit length.
std::array<XPointDouble, 4> BarPolygon(Centre c, double reach, double thickness, double dx,
                                       double dy) {
    const double half = thickness / 2;
    const double nx = -dy * half;
    const double ny = dx * half;
    const double ex = dx * reach;
    const double ey = dy * reach;
    return {{{c.x - ex + nx, c.y - ey + ny},
             {c.x + ex + nx, c.y + ey + ny},
             {c.x + ex - nx, c.y + ey - ny},
             {c.x - ex - nx, c.y - ey - ny}}};
}

void FillPolygon(Display* display, Picture source, Picture target,
                 std::span<const XPointDouble> points) {
    const XftLibrary& xft = Xft();
    // The A8 mask format gives edge pixels partial coverage, and PictOpOver blends them with what
    // is already in the target.
    xft.XRenderCompositeDoublePoly(display, PictOpOver, source, target,
                                   xft.XRenderFindStandardFormat(display, PictStandardA8), 0, 0, 0,
                                   0, points.data(), static_cast<int>(points.size()), 0);
}

}  // namespace

ReportPainter::ReportPainter(Display* display, Pixmap target, XftFont* font,
                             const core::ReportLayout& layout)
    : display_(display),
      target_(target),
      font_(font),
      layout_(layout),
      draw_(CreateXftDraw(display, target)),
      gc_(display, XCreateGC(display, target, 0, nullptr)),
      background_(display, kBackground),
      textColour_(display, kText),
      buttonFace_(display, kButtonFace),
      buttonPressedFace_(display, kButtonPressedFace),
      buttonBorder_(display, kButtonBorder),
      buttonPressedBorder_(display, kButtonPressedBorder),
      iconRed_(display, kIconRed),
      iconWhite_(display, kIconWhite) {
    if (Xft().XftDrawPicture(draw_.get()) == None) {
        throw EDisplayError("the X server cannot draw the error report: it lacks RENDER");
    }
}

// The background fill comes first because it wipes the whole pixmap.
void ReportPainter::PaintAll(bool buttonPressed) {
    FillRect(background_, {0, 0, layout_.width, layout_.height});
    PaintIcon();
    PaintText();
    PaintButton(buttonPressed);
}

// Polygons through RENDER, so the circle's edge is smooth at any size.
void ReportPainter::PaintIcon() {
    const core::Rect& box = layout_.icon;
    const double radius = box.width / 2.0;
    const Centre c{box.x + radius, box.y + radius};
    const XftLibrary& xft = Xft();
    const Picture target = xft.XftDrawPicture(draw_.get());
    const PictureResource red(display_,
                              xft.XRenderCreateSolidFill(display_, &iconRed_.get()->color));
    FillPolygon(display_, red.get(), target, CirclePolygon(c, radius));

    const PictureResource white(display_,
                                xft.XRenderCreateSolidFill(display_, &iconWhite_.get()->color));
    const double reach = radius * kCrossReach * std::numbers::sqrt2;
    const double unit = 1 / std::numbers::sqrt2;
    const double thickness = kCrossThickness * layout_.scale;
    FillPolygon(display_, white.get(), target, BarPolygon(c, reach, thickness, unit, unit));
    FillPolygon(display_, white.get(), target, BarPolygon(c, reach, thickness, unit, -unit));
}

void ReportPainter::PaintText() {
    // Xft places text by its baseline, not its top. With a first baseline of 20 and a line height
    // of 15 the lines sit at 20, 35 and 50; an empty line still takes its step.
    int baseline = layout_.firstBaseline;
    for (const std::string& line : layout_.lines) {
        Xft().XftDrawStringUtf8(draw_.get(), textColour_.get(), font_, layout_.text.x, baseline,
                                reinterpret_cast<const FcChar8*>(line.data()),
                                static_cast<int>(line.size()));
        baseline += layout_.lineHeight;
    }
}

// The look of a focused default button: a double accent border and a dotted outline.
void ReportPainter::PaintButton(bool pressed) {
    const core::Rect& button = layout_.button;
    const XftColorOwner& border = pressed ? buttonPressedBorder_ : buttonBorder_;
    const std::int32_t line = LineWidth();
    FillRect(pressed ? buttonPressedFace_ : buttonFace_, button);
    FrameRect(border, button);
    FrameRect(border, Inset(button, line));
    DrawFocusOutline(Inset(button, core::ScaledLength(kFocusInset, layout_.scale)));
    const std::string& label = layout_.buttonLabel;
    Xft().XftDrawStringUtf8(draw_.get(), textColour_.get(), font_, layout_.labelOrigin.X,
                            layout_.labelOrigin.Y, reinterpret_cast<const FcChar8*>(label.data()),
                            static_cast<int>(label.size()));
}

void ReportPainter::FillRect(const XftColorOwner& colour, const core::Rect& rect) {
    Xft().XftDrawRect(draw_.get(), colour.get(), rect.x, rect.y, static_cast<unsigned>(rect.width),
                      static_cast<unsigned>(rect.height));
}

// The button's lines: one pixel at 96 dpi, as many whole pixels as the scale rounds to.
std::int32_t ReportPainter::LineWidth() const {
    return std::max(1, core::ScaledLength(1, layout_.scale));
}

void ReportPainter::FrameRect(const XftColorOwner& colour, const core::Rect& rect) {
    const std::int32_t line = LineWidth();
    FillRect(colour, {rect.x, rect.y, rect.width, line});
    FillRect(colour, {rect.x, rect.y + rect.height - line, rect.width, line});
    FillRect(colour, {rect.x, rect.y, line, rect.height});
    FillRect(colour, {rect.x + rect.width - line, rect.y, line, rect.height});
}

// A thin line (width 0) at 96 dpi; a wider line is centred on its path, which therefore
// runs half a line inside the outline's edge.
void ReportPainter::DrawFocusOutline(const core::Rect& rect) {
    const std::int32_t line = LineWidth();
    const auto dot = static_cast<char>(line);
    const std::array<char, 2> dots = {dot, dot};
    XSetForeground(display_, gc_.get(), textColour_.Pixel());
    XSetLineAttributes(display_, gc_.get(), line == 1 ? 0 : static_cast<unsigned>(line),
                       LineOnOffDash, CapButt, JoinMiter);
    XSetDashes(display_, gc_.get(), 0, dots.data(), static_cast<int>(dots.size()));
    XDrawRectangle(display_, target_, gc_.get(), rect.x + line / 2, rect.y + line / 2,
                   static_cast<unsigned>(rect.width - line),
                   static_cast<unsigned>(rect.height - line));
}

}  // namespace floater::platform::x11
