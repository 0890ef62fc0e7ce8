/*
 * Cuts the non-white part out of a canvas and scales it to an icon by averaging areas. ScaleFigure
 * finds the square around the figure once and divides it into size x size cells; Cover sums the
 * frame pixels under each cell and ToPixel turns the sum into a colour with straight alpha.
 * Positions are doubles in frame pixels, pixel n reaching from n to n + 1. An all-white frame
 * throws.
 */
#include "IconPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace floater::icon {
namespace {

constexpr int kMargin = 2;  // frame pixels of see-through kept around the figure

struct Square {
    double left = 0.0;
    double top = 0.0;
    double side = 0.0;
};

// The smallest square holding every non-white pixel, with a margin, centred on them.
Square AroundFigure(const demo::Canvas& frame) {
    // The bounds start inside out, so the first figure pixel sets all four, and right stays -1 if
    // there is none.
    int left = frame.width();
    int top = frame.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.at(x, y) == demo::kWhite) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) throw std::runtime_error("the frame holds no figure");
    // right and bottom are inclusive, hence the + 1. Columns 10 to 19 and rows 5 to 24 give a side
    // of 20 + 4 = 24 with left and top both 3. A figure near the frame's edge can make them
    // negative, which Cover allows for.
    const double side = std::max(right - left + 1, bottom - top + 1) + 2.0 * kMargin;
    return {(left + right + 1 - side) / 2.0, (top + bottom + 1 - side) / 2.0, side};
}

// How much of the frame's pixel `pixel` lies in [from, to).
double Overlap(int pixel, double from, double to) {
    // Pixel 3 against [3.25, 5) gives 0.75; the outer max turns a miss into 0.
    return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
}

struct Sum {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double figure = 0.0;  // the share of the area the figure covers
    double area = 0.0;
};

// The frame over [x0, x1) x [y0, y1); what lies off the frame counts as see-through.
Sum Cover(const demo::Canvas& frame, double x0, double y0, double x1, double y1) {
    Sum sum;
    // The whole cell counts, even the part off the frame, so that part lowers the alpha.
    sum.area = (x1 - x0) * (y1 - y0);
    // Rounding outwards takes in partly covered pixels, and the clamping keeps frame.at within the
    // canvas.
    const int firstX = std::max(0, static_cast<int>(std::floor(x0)));
    const int firstY = std::max(0, static_cast<int>(std::floor(y0)));
    const int lastX = std::min(frame.width(), static_cast<int>(std::ceil(x1)));
    const int lastY = std::min(frame.height(), static_cast<int>(std::ceil(y1)));
    for (int y = firstY; y < lastY; ++y) {
        const double rowShare = Overlap(y, y0, y1);
        for (int x = firstX; x < lastX; ++x) {
            const demo::Rgb p = frame.at(x, y);
            // White adds to neither colour nor coverage, so it can't lighten the figure's edges.
            if (p == demo::kWhite) continue;
            const double share = rowShare * Overlap(x, x0, x1);
            sum.r += share * p.r;
            sum.g += share * p.g;
            sum.b += share * p.b;
            sum.figure += share;
        }
    }
    return sum;
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgba ToPixel(const Sum& sum) {
    // Also keeps the divisions below from being 0 / 0.
    if (sum.figure <= 0.0) return {};
    // Colour is averaged over the figure's share alone, alpha over the cell: a red of 200 covering
    // 1 of 4 units stays 200, with alpha 63.75 rounded to 64.
    return {Channel(sum.r / sum.figure), Channel(sum.g / sum.figure), Channel(sum.b / sum.figure),
            Channel(255.0 * sum.figure / sum.area)};
}

}  // namespace

IconPicture ScaleFigure(const demo::Canvas& frame, int size) {
    const Square square = AroundFigure(frame);
    // May be below 1: a side of 24 gives 1.5 at 16 px but 0.09375 at 256 px, where many cells
    // share one frame pixel.
    const double step = square.side / size;
    IconPicture picture{size, {}};
    picture.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const double y0 = square.top + y * step;
        for (int x = 0; x < size; ++x) {
            const double x0 = square.left + x * step;
            picture.pixels.push_back(ToPixel(Cover(frame, x0, y0, x0 + step, y0 + step)));
        }
    }
    return picture;
}

}  // namespace floater::icon
