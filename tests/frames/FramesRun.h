// Runs the floater-frames binary of this build and reads back the frames it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace floater::testing {

struct FramesRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs floater-frames in `folder` with `args` and waits for it to end.
FramesRun RunFloaterFrames(const std::filesystem::path& folder,
                           const std::vector<std::string>& args);

// One frame as floater reads it: 200 x 200 pixels 0xRRGGBB, rows top-down.
using WindowPixels = std::vector<std::uint32_t>;

// gif/1.bmp ... gif/20.bmp under `folder`, each checked to be a 24-bit bottom-up 200 x 200
// BMP and read with floater's own reader; throws when one is not.
std::vector<WindowPixels> ReadWrittenFrames(const std::filesystem::path& folder);

}  // namespace floater::testing
