// Reads a GIF record by record (Decoders.h) and composes its frames on the logical screen as a
// viewer shows them: each frame's offset, its transparent colour, and what its disposal
// method leaves behind. One frame is decoded at a time, only its rows that lie on the screen,
// and only the part of the screen a frame may go back to is kept aside.
#pragma once

#include "Decoders.h"
#include "Image.h"

namespace floater::frames {

// A file cut short or damaged after some frames gives those frames, with a warning in the
// summary. Throws InputError when not even one frame can be read.
InputSummary ReadGif(const GifSource& source, const FramePicker& pick, const FrameSink& sink);

}  // namespace floater::frames
