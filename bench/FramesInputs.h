// The inputs floater_frames_bench gives floater-frames: large real-sized animations, and small
// files that claim huge canvases or frames. They are written once into a folder and kept
// there, as the large ones take a while to encode.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace floater::bench {

struct FramesInput {
    std::string label;  // for the table
    std::string file;   // its name in the folder
};

// Writes the inputs that are not in `folder` yet; returns them all, in the table's order.
std::vector<FramesInput> WriteFramesInputs(const std::filesystem::path& folder);

}  // namespace floater::bench
