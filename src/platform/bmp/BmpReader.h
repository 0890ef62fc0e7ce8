// Reads a Windows BMP file into 32-bit pixels.
//
// Only the top-left corner that can be shown (maxWidth x maxHeight) is decoded, and only
// the parts of the file that corner needs are read, so memory is bounded by the window,
// never by the file's size or by what a header claims. `out` is reused: when the visible
// size is unchanged, a read allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bmp/ByteSource.h"

namespace floater::platform::bmp {

struct Image {
    std::int32_t width = 0;          // as the header declares (positive)
    std::int32_t height = 0;         // as the header declares, made positive
    std::int32_t visibleWidth = 0;   // min(width, maxWidth)
    std::int32_t visibleHeight = 0;  // min(height, maxHeight)
    // visibleWidth * visibleHeight pixels, top row first, each 0x00RRGGBB.
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] bool empty() const { return width == 0 || height == 0; }
};

// Decodes `file` into `out`. An empty `file` gives an empty image.
// Throws EReadError when the file ends before the data its headers promise, and
// ERefusedBitmap (an EInvalidGraphic) when the bytes are not a bitmap this reader accepts.
// On a throw `out` holds no meaningful picture (the caller keeps its old one elsewhere).
void ReadBmp(ByteSource& file, std::int32_t maxWidth, std::int32_t maxHeight, Image& out);
// The same for a file held in memory.
void ReadBmp(std::span<const std::uint8_t> file, std::int32_t maxWidth, std::int32_t maxHeight,
             Image& out);

}  // namespace floater::platform::bmp
