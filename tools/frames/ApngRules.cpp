/*
 * Walks the chunks once, in file order, and returns the first broken rule it meets. The walk
 * carries the next expected sequence number, the frames counted so far and whether an IDAT has
 * passed. The count in acTL is compared after the loop, when the number of frames is known.
 */
#include "ApngRules.h"

#include <cstdint>

namespace floater::frames {
namespace {

struct Canvas {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

Canvas CanvasOf(const PngChunks& read) {
    for (const PngChunk& chunk : read.chunks) {
        // Without a 13-byte IHDR the canvas stays 0 x 0, and no frame fits on it.
        if (chunk.type == "IHDR" && chunk.data.size() == 13) {
            return {ReadBigEndian32(chunk.data, 0), ReadBigEndian32(chunk.data, 4)};
        }
    }
    return {};
}

// fcTL's width, height, x and y; its size was checked by whoever reads it.
bool OnCanvas(const PngChunk& control, const Canvas& canvas) {
    // The sums need 64 bits: x = 4294967295 with width 2 gives 4294967297, where 32 bits would
    // wrap to 1 and pass.
    const std::uint64_t width = ReadBigEndian32(control.data, 4);
    const std::uint64_t height = ReadBigEndian32(control.data, 8);
    const std::uint64_t x = ReadBigEndian32(control.data, 12);
    const std::uint64_t y = ReadBigEndian32(control.data, 16);
    return width > 0 && height > 0 && x + width <= canvas.width && y + height <= canvas.height;
}

bool CoversCanvas(const PngChunk& control, const Canvas& canvas) {
    return ReadBigEndian32(control.data, 4) == canvas.width &&
           ReadBigEndian32(control.data, 8) == canvas.height &&
           ReadBigEndian32(control.data, 12) == 0 && ReadBigEndian32(control.data, 16) == 0;
}

}  // namespace

std::string BrokenApngRule(const PngChunks& read) {
    const Canvas canvas = CanvasOf(read);
    std::uint32_t sequence = 0;
    std::uint64_t frames = 0;
    std::int64_t counted = -1;
    bool seenImageData = false;
    for (const PngChunk& chunk : read.chunks) {
        if (chunk.type == "acTL" && chunk.data.size() == 8)
            counted = ReadBigEndian32(chunk.data, 0);
        if (chunk.type == "IDAT") seenImageData = true;
        if (chunk.type != "fcTL" && chunk.type != "fdAT") continue;
        // fcTL and fdAT share one counter, so 0, 1, 3 fails at the third chunk.
        if (chunk.data.size() < 4 || ReadBigEndian32(chunk.data, 0) != sequence++) {
            return "its sequence numbers are out of order";
        }
        if (chunk.type == "fdAT") {
            if (frames == 0) return "it has frame data before any frame";
            continue;
        }
        ++frames;
        // The frame is already counted, so the comparison with acTL includes it.
        if (chunk.data.size() != 26) continue;  // the frame's reader refuses it
        if (!OnCanvas(chunk, canvas)) {
            return "its frame " + std::to_string(frames) + " lies beyond the canvas";
        }
        // An fcTL after the first IDAT does not describe the default image, so that frame may be
        // smaller than the canvas.
        if (frames == 1 && !seenImageData && !CoversCanvas(chunk, canvas)) {
            return "its first frame, the default image, is not the size of the picture";
        }
    }
    // A negative count means no 8-byte acTL was seen.
    if (!read.cut && counted >= 0 && static_cast<std::uint64_t>(counted) != frames) {
        return "its acTL counts " + std::to_string(counted) + " frames, and it holds " +
               std::to_string(frames);
    }
    return {};
}

}  // namespace floater::frames
