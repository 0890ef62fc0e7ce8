// Reads a PNG with libpng, and an animated PNG (APNG) frame by frame: each frame is composed
// on the canvas with its offset, its blend operation and what its dispose operation leaves.
#pragma once

#include <filesystem>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// Throws InputError when the file is not a readable PNG.
InputSummary ReadPng(const std::filesystem::path& path, const Bytes& file, const FrameSink& sink);

// One PNG file's picture (for an APNG, its default image).
[[nodiscard]] RgbaImage DecodePng(const Bytes& file, const std::string& name);

}  // namespace floater::frames
