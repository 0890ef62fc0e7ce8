/*
 * Paints the drag tests' frames pixel by pixel, writes them as BMP files and checks a window's
 * pixel count against the same geometry, so a change to pixel() must be matched in figurePixels()
 * and isFrameShape().
 */
#include "DragFrames.h"

#include <string>
#include <vector>

#include "Floater.h"
#include "TestFrames.h"
#include "bmpfile/Bmp24.h"

namespace floater::xtest {

namespace {

using floater::testing::Bytes;

std::uint32_t pixel(int x, int y, int frame, FrameStyle style) {
    // Frame 1 marks only x = 199, frame 20 marks x = 180 to 199: within the right half, so the
    // marker costs the figure n pixels in either style.
    const bool marker = y == 0 && x >= kWindowSize - frame;
    const bool seeThrough = style == FrameStyle::LeftHalfSeeThrough && x < kWindowSize / 2;
    return marker || seeThrough ? kWhite : kDragFigureColour;
}

Bytes frameFile(int frame, FrameStyle style) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) pixels.push_back(pixel(x, y, frame, style));
    }
    return floater::bmpfile::EncodeBmp24(kWindowSize, kWindowSize, pixels);
}

// How many pixels of a frame would not be white without its marker.
int figurePixels(FrameStyle style) {
    const int all = kWindowSize * kWindowSize;
    return style == FrameStyle::LeftHalfSeeThrough ? all / 2 : all;
}

}  // namespace

void writeFrames(const std::filesystem::path& runDir, FrameStyle style) {
    const std::filesystem::path dir = runDir / "gif";
    std::filesystem::create_directories(dir);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        writeFile(dir / (std::to_string(frame) + ".bmp"), frameFile(frame, style));
    }
}

bool isFrameShape(int pixels, FrameStyle style) {
    const int unmarked = figurePixels(style);
    // Opaque frames count 39999 down to 39980 pixels, half see-through ones 19999 down to 19980;
    // the strict upper bound rules out a figure without its marker.
    return pixels >= unmarked - kFrameCount && pixels < unmarked;
}

}  // namespace floater::xtest
