// The pictures floater-frames works on: straight (not premultiplied) 8-bit RGBA, rows top-down.
#pragma once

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
// marks its see-through parts with pure white, as floater's own frames do: that white becomes
// transparent.
inline RgbaImage WithWhiteCleared(RgbaImage image) {
    for (Rgba& p : image.pixels) {
        if (p == Rgba{255, 255, 255, 255}) p = kTransparent;
    }
    return image;
}

// Receives each frame of an animation as it is composed, whole, on the animation's canvas,
// with how long it shows.
using FrameSink = std::function<void(const RgbaImage& canvas, int delayMs)>;

// What a reader found, for the report.
struct InputSummary {
    std::string kind;  // "animated GIF", "PNG", ...
    int width = 0;
    int height = 0;
    int frames = 0;
};

}  // namespace floater::frames
