// Fitting a figure into floater's 200 x 200 window: its size and place there, and the scaling.
#pragma once

#include "Image.h"

namespace floater::frames {

inline constexpr int kWindowSide = 200;

struct Placement {
    int width = 0;  // the figure's size in the window
    int height = 0;
    int x = 0;  // its top-left corner in the window
    int y = 0;
};

// Scaled down to fit when larger than the window, up only when `enlarge` is set, keeping its
// proportions; centred unless `topLeft`.
[[nodiscard]] Placement PlaceFigure(int width, int height, bool topLeft, bool enlarge);

// `image` at width x height. Each output pixel is the average of the input area it covers,
// weighted by coverage and by alpha, so the colours of transparent pixels never leak into
// the edge of the figure. With `whiteIsClear`, pure white counts as transparent (IsClearWhite).
[[nodiscard]] RgbaImage Resample(const RgbaImage& image, int width, int height, bool whiteIsClear);

}  // namespace floater::frames
