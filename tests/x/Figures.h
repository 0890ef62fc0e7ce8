// Pictures for the program's frame files: a ring in one colour on white, written as bitmap
// files of several forms (bit depths, header kinds, row orders, RLE, sizes) with the tests'
// BMP writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "support/BmpWriter.h"
#include "xharness/Bitmap.h"

namespace floater::xtest {

inline constexpr int kFrameCount = 20;
inline constexpr std::uint32_t kFigureColour = 0x1F4E79;

// Which pixels of a width x height picture show the figure; the others are white.
struct Figure {
    int width = 0;
    int height = 0;
    std::vector<bool> in;  // top row first

    [[nodiscard]] bool at(int x, int y) const {
        return in[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
    }
};

// The figure of frame `number` (1..20) on a width x height picture: a ring whose size
// depends on the number, so neighbouring frames differ in shape. It fits in 140x160.
Figure frameFigure(int number, int width, int height);

// The part of `figure` a 200x200 window shows (its top-left corner).
xharness::Bitmap visibleShape(const Figure& figure);

// One way of writing a figure as a bitmap file.
struct FrameForm {
    const char* name;
    int width;
    int height;
    testing::Bytes (*encode)(const Figure& figure);
};

// Every form, the largest file (a 200x200 32-bit one) among them.
std::span<const FrameForm> frameForms();

// Frame `number` drawn at the form's size and written in it.
testing::Bytes frameFile(int number, const FrameForm& form);

// Creates `gif` and writes <n>.bmp for n = 1..20 with the bytes fileFor(n).
void writeFrames(const std::filesystem::path& gif,
                 const std::function<testing::Bytes(int number)>& fileFor);

}  // namespace floater::xtest
