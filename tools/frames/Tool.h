// floater-frames: makes floater's 20 frames from an animation or a picture. Reading is in
// Input.cpp (GifReader, PngReader, StillReader over the system's decoders, Decoders.h),
// fitting into the window in Fit.cpp, floater's colour rules in WindowFrame.cpp and the
// timing in Timeline.cpp; OutputFolder.cpp writes them. Each system's main() is in posix/
// or win32/.
#pragma once

#include <string>
#include <vector>

namespace floater::frames {

// Runs the tool on its arguments (UTF-8); gives the exit code: 0 done, 1 refused, with the
// reason told on stderr.
[[nodiscard]] int RunTool(const std::vector<std::string>& args);

}  // namespace floater::frames
