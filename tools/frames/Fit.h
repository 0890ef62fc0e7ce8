// Fitting a figure into floater's 200 x 200 window: its size and place there, and the scaling.
#pragma once

#include <vector>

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

// Scales a picture to width x height from its rows, given in bands in any order. Each output
// pixel is the average of the input area it covers, weighted by coverage and by alpha, so the
// colours of transparent pixels never leak into the edge of the figure. With `whiteIsClear`,
// pure white counts as transparent (IsClearWhite). What it keeps is the output's size.
class Downscaler {
  public:
    Downscaler(int fromWidth, int fromHeight, int width, int height);

    // Rows top ... top + rows.height - 1 of the picture.
    void AddRows(const RgbaImage& rows, int top, bool whiteIsClear);
    [[nodiscard]] RgbaImage Result() const;

    struct Tap {
        int index;  // the pixel it takes from, or adds to
        double weight;
    };
    struct Sum {
        double r = 0, g = 0, b = 0, a = 0, weight = 0;
        void add(const Sum& s, double w);
    };

  private:
    int width_, height_;
    std::vector<std::vector<Tap>> across_;  // for each output column, the input columns
    std::vector<std::vector<Tap>> down_;    // for each input row, the output rows
    std::vector<Sum> sums_;
    RgbaImage same_;  // at the same size, the picture itself
};

// `image` at width x height, as Downscaler scales it.
[[nodiscard]] RgbaImage Resample(const RgbaImage& image, int width, int height, bool whiteIsClear);

}  // namespace floater::frames
