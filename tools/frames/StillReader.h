// Reads still pictures of the other common kinds (BMP with or without alpha, JPEG, TIFF ...)
// with the system's still decoder (Decoders.h); GIF and PNG have readers of their own.
#pragma once

#include <string>

#include "Image.h"
#include "PngChunks.h"

namespace floater::frames {

// Throws InputError when the decoder does not read the file either, or the picture is larger
// than floater-frames decodes of these kinds (25 million pixels; checked before decoding).
InputSummary ReadStill(const std::string& name, const Bytes& file, const FramePicker& pick,
                       const FrameSink& sink);

}  // namespace floater::frames
