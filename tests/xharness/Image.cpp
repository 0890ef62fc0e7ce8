/*
 * Holds the pixel lookups on an Image, whose pixels lie in one row-major vector. countColour scans
 * that vector directly, while boundsOf walks it by coordinates through the range-checked at().
 */
#include "xharness/Image.h"

#include <algorithm>
#include <stdexcept>

namespace floater::xharness {

Image::Image(int w, int h, std::uint32_t colour)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, colour) {
    if (w < 0 || h < 0) throw std::invalid_argument("Image: negative size");
}

std::uint32_t Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("Image::at");
    // Rows follow each other without padding: in an image 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    return pixels[static_cast<size_t>(y) * width + x];
}

int Image::countColour(std::uint32_t colour) const {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

std::optional<Rect> boundsOf(const Image& image, std::uint32_t colour) {
    // The edges start inside out, so the first match sets all four and right stays -1 when nothing
    // matches.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != colour) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    // Both edges are inclusive, hence the + 1: matches at (2, 1) and (4, 3) give 3x3+2+1.
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace floater::xharness
