/*
 * Places a figure in the window and scales it by averaging areas. Downscaler works out its weights
 * once, for columns and rows separately; AddRows then shrinks each input row across and spreads it
 * over the output rows it touches, and Result divides the sums into pixels. As the rows are only
 * added up, bands may come in any order, but each row must be given exactly once.
 */
#include "Fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace floater::frames {
namespace {

using Tap = Downscaler::Tap;
using Sum = Downscaler::Sum;

// For each output pixel along one axis, the input pixels under it and how much of each.
std::vector<std::vector<Tap>> AreaTaps(int from, int to) {
    // From 3 pixels to 2 the step is 1.5: output 0 takes all of input 0 and half of input 1,
    // output 1 the other half and all of input 2.
    const double step = static_cast<double>(from) / to;
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = (i + 1) * step;
        for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
            const double weight = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            // Slivers this thin come from rounding in the edges, not from real coverage.
            if (weight > 1e-9) taps[static_cast<std::size_t>(i)].push_back({s, weight});
        }
    }
    return taps;
}

// AreaTaps turned around: for each input pixel, the output pixels it adds to and how much.
std::vector<std::vector<Tap>> SourceTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(from));
    const auto area = AreaTaps(from, to);
    for (std::size_t out = 0; out < area.size(); ++out) {
        for (const Tap& t : area[out]) {
            taps[static_cast<std::size_t>(t.index)].push_back({static_cast<int>(out), t.weight});
        }
    }
    return taps;
}

// Alpha-weighted sums of colour, and the sum of alpha, over the covered area.
Sum ToSum(Rgba p, bool whiteIsClear) {
    // Clearing white before the sum keeps its colour out of the average, while its area still
    // counts with weight 1 and lowers the alpha.
    if (IsClearWhite(p, whiteIsClear)) p = kTransparent;
    return {p.r * double(p.a), p.g * double(p.a), p.b * double(p.a), double(p.a), 1};
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgba FromSum(const Sum& s) {
    // Colour is divided by the alpha sum and alpha by the area. An opaque red pixel and a clear
    // one of equal weight give red 255 and alpha 127.5, rounded to 128. With no alpha at all the
    // division would be by zero.
    if (s.a <= 0) return kTransparent;
    return {Channel(s.r / s.a), Channel(s.g / s.a), Channel(s.b / s.a), Channel(s.a / s.weight)};
}

}  // namespace

// The weight is scaled too, so after the across and down steps it holds the area covered.
void Downscaler::Sum::add(const Sum& s, double w) {
    r += s.r * w;
    g += s.g * w;
    b += s.b * w;
    a += s.a * w;
    weight += s.weight * w;
}

Placement PlaceFigure(int width, int height, bool topLeft, bool enlarge) {
    // The smaller ratio fits both sides: 400 x 100 gets 0.5 and becomes 200 x 50, with y = 75 when
    // centred. A 1000 x 1 line would round to height 0, so the clamp keeps one pixel.
    double scale = std::min(double(kWindowSide) / width, double(kWindowSide) / height);
    if (!enlarge) scale = std::min(scale, 1.0);
    Placement p;
    p.width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, kWindowSide);
    p.height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, kWindowSide);
    if (!topLeft) {
        p.x = (kWindowSide - p.width) / 2;
        p.y = (kWindowSide - p.height) / 2;
    }
    return p;
}

Downscaler::Downscaler(int fromWidth, int fromHeight, int width, int height)
    : width_(width), height_(height) {
    // At equal size no weights are built, and a same_ that is not empty tells AddRows and Result
    // to take the direct way.
    if (fromWidth == width && fromHeight == height) {
        same_ = RgbaImage(width, height);
        return;
    }
    across_ = AreaTaps(fromWidth, width);
    down_ = SourceTaps(fromHeight, height);
    sums_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Each input row at the output width, added at once to the output rows it covers: the only
// store beside the result is one row.
void Downscaler::AddRows(const RgbaImage& rows, int top, bool whiteIsClear) {
    if (same_.width > 0) {
        for (int y = 0; y < rows.height; ++y) {
            for (int x = 0; x < rows.width; ++x) {
                const Rgba p = rows.at(x, y);
                same_.at(x, top + y) = IsClearWhite(p, whiteIsClear) ? kTransparent : p;
            }
        }
        return;
    }
    const auto w = static_cast<std::size_t>(width_);
    std::vector<Sum> row(w);
    for (int y = 0; y < rows.height; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            row[x] = Sum{};
            for (const Tap& t : across_[x]) {
                row[x].add(ToSum(rows.at(t.index, y), whiteIsClear), t.weight);
            }
        }
        // The tables are indexed by the row in the whole picture, not in the band, so top + y must
        // stay below the input height.
        const auto inputRow = static_cast<std::size_t>(top) + static_cast<std::size_t>(y);
        for (const Tap& t : down_[inputRow]) {
            Sum* out = sums_.data() + static_cast<std::size_t>(t.index) * w;
            for (std::size_t x = 0; x < w; ++x) out[x].add(row[x], t.weight);
        }
    }
}

RgbaImage Downscaler::Result() const {
    if (same_.width > 0) return same_;
    RgbaImage out(width_, height_);
    for (std::size_t i = 0; i < sums_.size(); ++i) out.pixels[i] = FromSum(sums_[i]);
    return out;
}

RgbaImage Resample(const RgbaImage& image, int width, int height, bool whiteIsClear) {
    Downscaler scaler(image.width, image.height, width, height);
    scaler.AddRows(image, 0, whiteIsClear);
    return scaler.Result();
}

}  // namespace floater::frames
