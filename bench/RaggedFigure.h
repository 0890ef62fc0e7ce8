// The frame sets the whole program is measured playing, made here rather than taken from
// the demo: the cost of a shape grows with how ragged its outline is, so the changing set
// is a figure with a wavy outline, swinging arms and drifting holes that moves and changes
// outline on every frame.
//   changing: 20 frames of that figure, each with another outline and other colours
//   recoloured: its first outline on every frame, the colours changing (the shape never does)
//   identical: 20 copies of its first frame (nothing changes at all)
//   everypixel: colours over the whole frame with see-through stripes that move on, so that
//   every pixel and the outline of every row change from each frame to the next
#pragma once

#include <string>
#include <vector>

#include "FrameForms.h"

namespace floater::bench {

inline constexpr int kFigureFrames = 20;

// Frame `frame` (0 ... 19) of the ragged figure, 200 x 200, white around it.
Picture DrawRaggedFigure(int frame);

struct FrameSet {
    std::string id;     // a file name stem: "changing", "recoloured", ...
    std::string label;  // for the table
    bool outlineChanges = false;
    std::vector<Picture> frames;
};

std::vector<FrameSet> MakeFrameSets();

// The 24-bit BMP file of `picture`.
Bytes WriteTrueColourBmp(const Picture& picture);

}  // namespace floater::bench
