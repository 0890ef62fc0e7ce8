// Reads a GIF with giflib and composes its frames on the logical screen as a viewer shows them:
// each frame's offset, its transparent colour, and what its disposal method leaves behind.
#pragma once

#include <filesystem>

#include "Image.h"

namespace floater::frames {

// Throws InputError when the file is not a readable GIF.
InputSummary ReadGif(const std::filesystem::path& path, const FrameSink& sink);

}  // namespace floater::frames
