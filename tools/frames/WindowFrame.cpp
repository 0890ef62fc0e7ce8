/*
 * Copies a fitted figure onto a see-through window, turning graded alpha into a plain choice
 * between shown and not shown.
 */
#include "WindowFrame.h"

#include <cstddef>

namespace floater::frames {
namespace {

Rgb Visible(Rgba p) {
    const Rgb colour{p.r, p.g, p.b};
    return colour == kSeeThrough ? kVisibleWhite : colour;
}

}  // namespace

WindowFrame ToWindowFrame(const RgbaImage& figure, const Placement& place, int alphaThreshold) {
    WindowFrame frame;
    frame.fill(kSeeThrough);
    for (int y = 0; y < figure.height; ++y) {
        for (int x = 0; x < figure.width; ++x) {
            const Rgba p = figure.at(x, y);
            if (p.a < alphaThreshold) continue;
            // Rows lie one after another: with the place at (10, 5), pixel (2, 3) lands at 8 * 200
            // + 12 = 1612. The figure must fit inside the window.
            const auto at = static_cast<std::size_t>(place.y + y) * kWindowSide +
                            static_cast<std::size_t>(place.x + x);
            frame[at] = Visible(p);
        }
    }
    return frame;
}

}  // namespace floater::frames
