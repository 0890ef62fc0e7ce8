// One of floater's frames: 200 x 200 opaque pixels where pure white is see-through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fit.h"
#include "Image.h"

namespace floater::frames {

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kSeeThrough{255, 255, 255};
inline constexpr Rgb kVisibleWhite{254, 254, 254};

using WindowFrame = std::array<Rgb, std::size_t{kWindowSide} * kWindowSide>;  // rows top-down

// The figure at its place in the window. Pixels with less alpha than `alphaThreshold`
// (0..255) become see-through white; the rest keep their own colour, never mixed with white,
// except that pure white becomes (254, 254, 254) so that it stays visible.
[[nodiscard]] WindowFrame ToWindowFrame(const RgbaImage& figure, const Placement& place,
                                        int alphaThreshold);

}  // namespace floater::frames
