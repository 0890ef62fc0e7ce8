// Where a GIF's frames end, found by walking its blocks without decoding anything, for a
// decoder that takes a file whole or not at all (WIC on Windows): a file cut short is handed
// over as its whole frames and a trailer, so that it gives those frames, as giflib does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace floater::frames {

struct GifLayout {
    bool screenWhole = false;  // the header, screen descriptor and colour table came
    int screenWidth = 0, screenHeight = 0;
    std::vector<std::size_t> frameEnds;  // the offset after each whole frame's data
    bool ended = false;                  // the trailer came after them
};

// Bytes between blocks that start none are passed over, as giflib passes over them.
[[nodiscard]] GifLayout WalkGif(std::span<const std::uint8_t> file);

// The file up to the end of its last whole frame, with a trailer after it.
[[nodiscard]] std::vector<std::uint8_t> WholeFrames(std::span<const std::uint8_t> file,
                                                    const GifLayout& layout);

}  // namespace floater::frames
