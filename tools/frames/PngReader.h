// Reads a PNG (Decoders.h), and an animated PNG (APNG) frame by frame: each frame is composed
// on the canvas with its offset, its blend operation and what its dispose operation leaves.
// Pictures are decoded a row at a time, and a canvas over 16M pixels is composed in bands of
// rows (CanvasLimit.h), so that memory stays bounded whatever the file claims.
#pragma once

#include <string>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// An APNG cut short after some frames gives those frames, with a warning in the summary.
// Throws InputError when the file is not a readable PNG.
InputSummary ReadPng(const std::string& name, const Bytes& file, const FramePicker& pick,
                     const FrameSink& sink);

}  // namespace floater::frames
