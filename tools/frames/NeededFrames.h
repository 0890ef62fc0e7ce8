// Which frames of an animation must be composed for the picked ones to come out right. Only
// the picked frames are shown; a frame before one of them matters only while no frame in
// between covers the whole canvas, and a frame that goes back to what was before it matters
// only when shown. The others need not even be decoded.
#pragma once

#include <cstddef>
#include <vector>

namespace floater::frames {

// What a frame does to the canvas, as its header tells before it is decoded.
struct FrameEffect {
    bool covers = false;    // sets every pixel whatever was there, and that stays after it
    bool restores = false;  // the canvas goes back to what it was before the frame
};

// For each frame, whether it is composed; `picked` ascending.
[[nodiscard]] std::vector<bool> NeededFrames(const std::vector<FrameEffect>& frames,
                                             const std::vector<std::size_t>& picked);

}  // namespace floater::frames
