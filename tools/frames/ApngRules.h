// The rules an animation's chunks keep in an APNG file; one that breaks them is shown as its
// default image, as the APNG rules ask of viewers and as browsers do.
#pragma once

#include <string>

#include "PngChunks.h"

namespace floater::frames {

// What breaks the rules, as a phrase ("its sequence numbers are out of order"), or empty:
// the fcTL and fdAT chunks numbered 0, 1, 2 ... in file order, every fdAT after an fcTL, a
// frame count in acTL that is the file's (unless it is cut short), a first frame that is the
// default image the size and place of the picture itself, and every frame on the canvas.
[[nodiscard]] std::string BrokenApngRule(const PngChunks& chunks);

}  // namespace floater::frames
