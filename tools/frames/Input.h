// Reads whatever the user gives: a GIF, a PNG or animated PNG, another still picture, or a
// folder of numbered pictures, telling them apart by their contents rather than their names.
#pragma once

#include <filesystem>

#include "Image.h"

namespace floater::frames {

// Each picture of a folder shows for this long, as floater shows a frame.
inline constexpr int kFolderFrameMs = 70;

// Throws InputError when the input cannot be read or is of no supported kind.
InputSummary ReadInput(const std::filesystem::path& input, const FrameSink& sink);

}  // namespace floater::frames
