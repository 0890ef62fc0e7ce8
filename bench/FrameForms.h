// One frame of the demo figure written in each form the benchmark compares: the same
// picture as 24-bit, 32-bit, 8-bit, run-length coded 8-bit, 4-bit, 1-bit and 16-bit 5-6-5
// bit-field files. The 1-bit file keeps the figure's silhouette (white and one ink).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace floater::bench {

using Bytes = std::vector<std::uint8_t>;

// A picture: width x height pixels, 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct FrameForm {
    std::string id;     // short, a valid file name stem: "24", "rle8", ...
    std::string label;  // for the table: "24-bit", "8-bit RLE", ...
    Bytes file;
    // What a reader must make of it, each channel within `tolerance` (5-6-5 loses bits).
    std::vector<std::uint32_t> shows;
    int tolerance = 0;
};

// Every form of `picture`, in the table's order. Throws std::runtime_error when the picture
// has more colours than the 8-bit or 4-bit forms can hold.
std::vector<FrameForm> WriteFrameForms(const Picture& picture);

}  // namespace floater::bench
