// Which input frame each of floater's frames shows: floater plays a fixed number of frames at a
// fixed pace, the input has its own count and timing.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace floater::frames {

// For each of `count` output frames, the index of the input frame on show at its moment. By
// default the moments spread evenly over one loop of the input; with `sampleMs` they are
// that far apart, as floater plays them, and the input loops when it is shorter.
[[nodiscard]] std::vector<std::size_t> PickFrames(const std::vector<int>& delaysMs, int count,
                                                  std::optional<int> sampleMs);

// The frames of `picked`, each once, ascending: those a reader hands over.
[[nodiscard]] std::vector<std::size_t> DistinctFrames(std::vector<std::size_t> picked);

}  // namespace floater::frames
