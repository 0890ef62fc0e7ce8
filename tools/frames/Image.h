// The pictures floater-frames works on: straight (not premultiplied) 8-bit RGBA, rows top-down.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace floater::frames {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kTransparent{};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = kTransparent)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    [[nodiscard]] Rgba& at(int x, int y) { return pixels[index(x, y)]; }
    [[nodiscard]] const Rgba& at(int x, int y) const { return pixels[index(x, y)]; }

  private:
    [[nodiscard]] std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

// A picture that carries no transparency at all (no alpha channel, no transparent colour)
// marks its see-through parts with pure white, as floater's own frames do: that white is
// taken as transparent.
inline bool IsClearWhite(Rgba p, bool whiteIsClear) {
    return whiteIsClear && p == Rgba{255, 255, 255, 255};
}

// A frame a reader hands over: the canvas as that frame shows it, whole or (for canvases too
// large to hold at once) a band of its rows, the bands of one frame in turn.
struct ShownFrame {
    std::size_t index = 0;  // the frame's place in the input, from 0
    const RgbaImage& canvas;
    bool whiteIsClear = false;  // see IsClearWhite
    int top = 0;                // the band's first row on the whole canvas
    int canvasHeight = 0;       // the whole canvas's height
};

// Given every frame's delay, in order, says which frames are wanted (ascending, each once).
using FramePicker = std::function<std::vector<std::size_t>(const std::vector<int>& delaysMs)>;

// Receives each wanted frame, composed on the animation's canvas. A reader composes every
// frame but hands over only these, so frames no output shows cost no copy. When the picker is
// asked again (the frames turned out fewer), what was handed over before no longer counts.
using FrameSink = std::function<void(const ShownFrame& frame)>;

// What a reader found, for the report.
struct InputSummary {
    std::string kind;  // "animated GIF", "PNG", ...
    int width = 0;
    int height = 0;
    std::vector<int> delaysMs;  // how long each frame shows
    std::string warning;        // what was wrong but did not stop the reading, or empty

    [[nodiscard]] int frames() const { return static_cast<int>(delaysMs.size()); }
};

// Whether frame `index` is among `picked` (ascending).
[[nodiscard]] inline bool IsPicked(const std::vector<std::size_t>& picked, std::size_t index) {
    return std::binary_search(picked.begin(), picked.end(), index);
}

}  // namespace floater::frames
