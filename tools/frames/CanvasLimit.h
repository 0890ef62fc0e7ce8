// The largest canvas floater-frames composes. Real animations are far smaller; a file that
// claims more is refused before anything is allocated for it, whatever its frames hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace floater::frames {

inline constexpr std::uint32_t kLargestCanvasSide = 8192;

// The most of a canvas composed at once: a larger one is composed in bands of rows, its file
// read again for each band, so that a small file claiming a large canvas cannot take much
// memory (64 MiB of canvas).
inline constexpr std::int64_t kBandPixels = std::int64_t{1} << 24;

struct Band {
    int top = 0;
    int rows = 0;
};

// The bands a canvas of width x height is composed in, top to bottom.
[[nodiscard]] std::vector<Band> BandsOf(int width, int height);

// Throws InputError naming the size and the limit when `width` x `height` is empty or larger;
// `what` says whose size it is ("the GIF's canvas").
void CheckCanvasSize(const std::string& name, const std::string& what, std::uint32_t width,
                     std::uint32_t height);

}  // namespace floater::frames
