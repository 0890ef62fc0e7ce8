#pragma once

namespace floater::frames {

// Frames of under 20 ms are shown for 100 ms, as web browsers do: many GIFs carry a delay of
// 0 or 10 ms and are made to be seen at that speed.
inline int ShownDelayMs(int delayMs) { return delayMs < 20 ? 100 : delayMs; }

}  // namespace floater::frames
