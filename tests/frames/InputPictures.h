// Writes the small inputs the floater-frames tests feed it: GIFs through giflib, PNGs through
// libpng, and animated PNGs chunk by chunk (libpng as Debian builds it cannot write them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace floater::testing {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture8 {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  // rows top-down

    Picture8(int w, int h, Rgba8 fill = {});
    [[nodiscard]] Rgba8& at(int x, int y);
    void fill(int x, int y, int w, int h, Rgba8 colour);
};

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // width * height colour indices, rows top-down
    int disposal = 1;                   // 0 unspecified, 1 keep, 2 to background, 3 to previous
    int delayCs = 10;                   // hundredths of a second
    int transparent = -1;               // the transparent index, -1 for none
    bool interlaced = false;            // rows stored 0, 8, 16 ..., 4, 12 ..., 2, 6 ..., 1, 3 ...
};

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
};

// `palette` has at most 256 colours.
void WriteGif(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb8>& palette, const std::vector<GifFrame>& frames);

void WritePng(const std::filesystem::path& path, const Picture8& picture);

struct ApngFrame {
    Picture8 picture;
    int x = 0, y = 0;
    int delayNumerator = 1, delayDenominator = 10;
    int dispose = 0;  // 0 none, 1 background, 2 previous
    int blend = 0;    // 0 source, 1 over
};

// The first frame is the default image as well, unless `hiddenDefault` is given: then that is
// the default image, which viewers without APNG show and the animation does not.
void WriteApng(const std::filesystem::path& path, int width, int height,
               const std::vector<ApngFrame>& frames, const Picture8* hiddenDefault = nullptr);

}  // namespace floater::testing
