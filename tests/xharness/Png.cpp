/*
 * Converts an Image from packed 32-bit pixels to plain RGB bytes and passes them to libpng's
 * one-call file writer. Failures from libpng come back as a return value and a message, which are
 * turned into an exception.
 */
#include "xharness/Png.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace floater::xharness {

namespace {

// R, G, B of each pixel, top row first.
std::vector<std::uint8_t> rgbBytes(const Image& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const std::uint32_t p : image.pixels) {
        // For example 0x00FF8040 becomes FF, 80, 40: the casts keep the low eight bits of each
        // shifted value, so the top byte of a pixel is dropped.
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(p >> 16),
                               static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
    }
    return rgb;
}

}  // namespace

void writePng(const std::filesystem::path& path, const Image& image) {
    // Checked before the casts below, which would turn a negative size into a huge unsigned one.
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("PNG of an empty image");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const std::vector<std::uint8_t> rgb = rgbBytes(image);
    // A row stride of 0 tells libpng that rows are packed, width * 3 bytes each, which is how
    // rgbBytes() lays them out; the image must therefore hold width * height pixels.
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!written) throw std::runtime_error("cannot write " + path.string() + ": " + message);
}

}  // namespace floater::xharness
