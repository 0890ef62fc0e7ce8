// The frames the drag tests play: 200x200, one colour, so the figure covers the window (or,
// in the see-through style, its right half). Frame n has n white pixels at the right end of
// its top row, so each frame's shape differs from the one before and the test can tell that
// the program is playing, even when the window is off the screen.
#pragma once

#include <cstdint>
#include <filesystem>

namespace floater::xtest {

enum class FrameStyle {
    Opaque,              // every pixel but the top row's marker can be grabbed
    LeftHalfSeeThrough,  // the left half is white: clicks there go to the window below
};

inline constexpr std::uint32_t kDragFigureColour = 0x3366CC;

// Writes gif/1.bmp .. gif/20.bmp into `runDir` (24-bit BMP files).
void writeFrames(const std::filesystem::path& runDir, FrameStyle style);

// Whether a window shape of `pixels` pixels is one of the frames' shapes: not the empty
// shape, nor the whole window, that a window shows before its first frame.
[[nodiscard]] bool isFrameShape(int pixels, FrameStyle style);

}  // namespace floater::xtest
