// The largest canvas floater-frames composes. Real animations are far smaller; a file that
// claims more is refused before anything is allocated for it, whatever its frames hold.
#pragma once

#include <cstdint>
#include <string>

namespace floater::frames {

inline constexpr std::uint32_t kLargestCanvasSide = 8192;

// Throws InputError naming the size and the limit when `width` x `height` is empty or larger;
// `what` says whose size it is ("the GIF's canvas").
void CheckCanvasSize(const std::string& name, const std::string& what, std::uint32_t width,
                     std::uint32_t height);

}  // namespace floater::frames
