// Reads whatever the user gives: a GIF, a PNG or animated PNG, another still picture, or a
// folder of numbered pictures, telling them apart by their contents rather than their names.
#pragma once

#include <filesystem>
#include <string>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// Each picture of a folder shows for this long, as floater shows a frame.
inline constexpr int kFolderFrameMs = 70;

// Throws InputError when the input cannot be read or is of no supported kind.
InputSummary ReadInput(const std::filesystem::path& input, const FramePicker& pick,
                       const FrameSink& sink);

// The same for a file's bytes in memory, named `name` in messages.
InputSummary ReadPictureBytes(const std::string& name, const Bytes& file, const FramePicker& pick,
                              const FrameSink& sink);

}  // namespace floater::frames
