// The demo figure: a little ghost that bobs and sways on the spot, waves one arm,
// ripples the hem of its sheet and blinks once a cycle.
#pragma once

#include "Canvas.h"

namespace floater::demo {

inline constexpr int kFrameSize = 200;
inline constexpr int kFrameCount = 20;

// Frame `frame` (0-based) of the loop; frame kFrameCount - 1 leads back into frame 0.
[[nodiscard]] Canvas DrawGhost(int frame);

}  // namespace floater::demo
