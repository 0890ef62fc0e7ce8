#include "Fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace floater::frames {
namespace {

struct Tap {
    int source;
    double weight;
};

// For each output pixel along one axis, the input pixels under it and how much of each.
std::vector<std::vector<Tap>> AreaTaps(int from, int to) {
    const double step = static_cast<double>(from) / to;
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = (i + 1) * step;
        for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
            const double weight = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            if (weight > 1e-9) taps[static_cast<std::size_t>(i)].push_back({s, weight});
        }
    }
    return taps;
}

// Alpha-weighted sums of colour, and the sum of alpha, over the covered area.
struct Sum {
    double r = 0, g = 0, b = 0, a = 0, weight = 0;

    void add(const Sum& s, double w) {
        r += s.r * w;
        g += s.g * w;
        b += s.b * w;
        a += s.a * w;
        weight += s.weight * w;
    }
};

Sum ToSum(Rgba p, bool whiteIsClear) {
    if (IsClearWhite(p, whiteIsClear)) p = kTransparent;
    return {p.r * double(p.a), p.g * double(p.a), p.b * double(p.a), double(p.a), 1};
}

// AreaTaps turned around: for each input pixel, the output pixels it adds to and how much.
std::vector<std::vector<Tap>> SourceTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(from));
    const auto area = AreaTaps(from, to);
    for (std::size_t out = 0; out < area.size(); ++out) {
        for (const Tap& t : area[out]) {
            taps[static_cast<std::size_t>(t.source)].push_back({static_cast<int>(out), t.weight});
        }
    }
    return taps;
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Rgba FromSum(const Sum& s) {
    if (s.a <= 0) return kTransparent;
    return {Channel(s.r / s.a), Channel(s.g / s.a), Channel(s.b / s.a), Channel(s.a / s.weight)};
}

}  // namespace

Placement PlaceFigure(int width, int height, bool topLeft, bool enlarge) {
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

RgbaImage Resample(const RgbaImage& image, int width, int height, bool whiteIsClear) {
    if (width == image.width && height == image.height) {
        RgbaImage same = image;
        for (Rgba& p : same.pixels) {
            if (IsClearWhite(p, whiteIsClear)) p = kTransparent;
        }
        return same;
    }
    const auto across = AreaTaps(image.width, width);
    const auto down = SourceTaps(image.height, height);
    // Each input row at the output width, added at once to the output rows it covers: the
    // only store beside the result is one row.
    const auto w = static_cast<std::size_t>(width);
    std::vector<Sum> sums(w * static_cast<std::size_t>(height));
    std::vector<Sum> row(w);
    for (int y = 0; y < image.height; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            row[x] = Sum{};
            for (const Tap& t : across[x]) {
                row[x].add(ToSum(image.at(t.source, y), whiteIsClear), t.weight);
            }
        }
        for (const Tap& t : down[static_cast<std::size_t>(y)]) {
            Sum* out = sums.data() + static_cast<std::size_t>(t.source) * w;
            for (std::size_t x = 0; x < w; ++x) out[x].add(row[x], t.weight);
        }
    }
    RgbaImage out(width, height);
    for (std::size_t i = 0; i < sums.size(); ++i) out.pixels[i] = FromSum(sums[i]);
    return out;
}

}  // namespace floater::frames
