#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>
#include <vector>

#include "xharness/Png.h"
#include "xharness/TempDir.h"

namespace floater::xharness {
namespace {

// Reads a PNG back through libpng as 0x00RRGGBB pixels.
Image readPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_file(&png, path.c_str()), 0) << png.message;
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    EXPECT_NE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr), 0) << png.message;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] =
            std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return image;
}

// Three columns and two rows of distinct colours: a swapped channel, a transposed or
// flipped picture all show.
TEST(Png, KeepsEveryPixelInPlace) {
    const TempDir dir;
    Image image(3, 2);
    image.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000001};
    writePng(dir.path() / "a.png", image);
    const Image back = readPng(dir.path() / "a.png");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Png, RefusesAnEmptyImageAndAnUnwritablePath) {
    const TempDir dir;
    EXPECT_THROW(writePng(dir.path() / "a.png", Image(0, 0)), std::invalid_argument);
    EXPECT_THROW(writePng(dir.path() / "missing" / "a.png", Image(1, 1)), std::runtime_error);
}

}  // namespace
}  // namespace floater::xharness
