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

// What a GIF may hold besides its frames, as some writers make them.
struct GifOddities {
    bool noColourTable = false;  // neither a global nor a local colour table
    bool emptyComment = false;   // before each frame, a comment whose first sub-block is empty
};

// `palette` has at most 256 colours.
void WriteGif(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb8>& palette, const std::vector<GifFrame>& frames,
              const GifOddities& oddities = {});

void WritePng(const std::filesystem::path& path, const Picture8& picture);
// 8-bit RGBA, stored in Adam7's seven passes.
void WriteInterlacedPng(const std::filesystem::path& path, const Picture8& picture);

// 16-bit RGBA, width * height * 4 values, rows top-down; no gamma chunk.
void WriteDeepPng(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint16_t>& rgba);

struct ApngFrame {
    Picture8 picture;
    int x = 0, y = 0;
    int delayNumerator = 1, delayDenominator = 10;
    int dispose = 0;  // 0 none, 1 background, 2 previous
    int blend = 0;    // 0 source, 1 over
};

// Where the acTL chunks go and what they say.
struct ApngControl {
    int chunks = 1;               // how many acTL chunks there are
    bool afterImageData = false;  // after the first IDAT instead of before it
    int countedFrames = -1;       // the frame count they give; -1 for the true one
    int sequenceSkippedAt = -1;   // the fcTL/fdAT sequence number skipped, if any
};

// The first frame is the default image as well, unless `hiddenDefault` is given: then that is
// the default image, which viewers without APNG show and the animation does not.
void WriteApng(const std::filesystem::path& path, int width, int height,
               const std::vector<ApngFrame>& frames, const Picture8* hiddenDefault = nullptr,
               const ApngControl& control = {});

using Bytes = std::vector<std::uint8_t>;

[[nodiscard]] Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// The offset of the byte after the last of `frames` frames in the GIF at `path`, counting
// from 1, or of its trailer when `frame` is past the last.
[[nodiscard]] std::size_t GifFrameEnd(const std::filesystem::path& path, int frame);

}  // namespace floater::testing
