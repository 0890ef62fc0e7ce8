/*
 * Holds pixels in one row-major vector, so the pixel at (x, y) is entry y * width + x.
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
    // Throws where Bitmap::at would return false: no colour value could mark a pixel as outside
    // the image.
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("Image::at");
    return pixels[static_cast<size_t>(y) * width + x];
}

int Image::countColour(std::uint32_t colour) const {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

}  // namespace floater::xharness
