// Runs the program on a 400x300 Xvfb of its own, with the frames folder as its current
// directory, and saves the screen as PNG after the given time. Xvfb and the program are
// stopped by pid before it returns.
#pragma once

#include "Arguments.h"

namespace floater::snapshot {

// 0 when the screenshot was taken while the program ran; 1 (with the reason on stderr)
// when it ended early or nothing could be saved.
int takeSnapshot(const Arguments& args);

}  // namespace floater::snapshot
