// An animated PNG cut into its frames by the APNG chunk rules. A file is animated only when
// it has exactly one acTL chunk, before the first IDAT, that counts at least one frame, and
// its animation keeps the rules; otherwise it is a still PNG whose animation chunks viewers
// ignore.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PngChunks.h"

namespace floater::frames {

// The fcTL chunk: where a frame goes, how long it shows and what happens around it.
struct FrameControl {
    std::uint32_t width = 0, height = 0, x = 0, y = 0;
    int delayMs = 0;
    std::uint8_t dispose = 0;  // 0 none, 1 to transparent, 2 to what was there before
    std::uint8_t blend = 0;    // 0 replaces, 1 composes over
};

struct ApngFrame {
    FrameControl control;
    std::vector<std::span<const std::uint8_t>> data;  // its compressed rows, as IDAT holds them
};

struct Apng {
    PngChunk header;               // IHDR
    std::vector<PngChunk> shared;  // PLTE, tRNS, gAMA ...: chunks before the first IDAT
    std::vector<ApngFrame> frames;
    std::uint32_t width = 0, height = 0;
    bool cut = false;  // the file is cut short after the last of `frames`
};

// Null when the file is not animated, or when its animation breaks the APNG rules: then
// `broken` says how (ApngRules.h), and the file shows as its default image. Of a file cut
// short, the frames whose data all came (a frame is whole once the next fcTL or IEND follows
// it). Throws InputError when the animation is damaged or not one frame came whole.
[[nodiscard]] std::optional<Apng> SplitApng(const PngChunks& chunks, const std::string& name,
                                            std::string& broken);

// A PNG file of its own for one frame: the file's header with the frame's size, the shared
// chunks and the frame's rows.
[[nodiscard]] Bytes FramePng(const Apng& apng, const ApngFrame& frame);

}  // namespace floater::frames
