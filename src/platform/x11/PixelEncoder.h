// The pixels of a visual that does not take the program's colour words (0x00RRGGBB) as they
// are: a 16-, 15- or 30-bit TrueColor or DirectColor screen, whose channels are looked up in
// its colour map, or a palette (PseudoColor, StaticColor and the grey classes), which is
// given a cube of colours once.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/PixelPacking.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/PictureVisual.h"

namespace floater::platform::x11 {

// Whether the visual's pixels are the colour words themselves: TrueColor at 0xFF0000, 0xFF00
// and 0xFF.
[[nodiscard]] bool TakesColourWords(const PictureVisual& visual);

class PixelEncoder : NonCopyable {
  public:
    // Reads the colour map's levels (one round trip) or allocates the palette's cube there,
    // each colour shared with other clients; a colour the map has no room for is the nearest
    // one it holds.
    PixelEncoder(Display* display, const PictureVisual& visual, Colormap colormap);
    ~PixelEncoder();  // gives the cube's colours back

    [[nodiscard]] std::uint32_t Pixel(std::uint32_t rgb) const {
        if (!cube_.empty()) return cube_[CubeEntry(rgb)];
        return (*red_)[rgb >> 16U] | (*green_)[rgb >> 8U] | (*blue_)[rgb];
    }

  private:
    void ReadChannels(const Visual& visual);
    void AllocateCube(const Visual& visual);
    [[nodiscard]] std::size_t CubeEntry(std::uint32_t rgb) const {
        return cubeLevel_[(rgb >> 16U) & 0xFFU] * core::kColourCubeLevels *
                   core::kColourCubeLevels +
               cubeLevel_[(rgb >> 8U) & 0xFFU] * core::kColourCubeLevels + cubeLevel_[rgb & 0xFFU];
    }

    Display* display_;
    Colormap colormap_;
    std::optional<core::ChannelTable> red_;
    std::optional<core::ChannelTable> green_;
    std::optional<core::ChannelTable> blue_;
    std::array<std::size_t, 256> cubeLevel_{};
    std::vector<std::uint32_t> cube_;       // a palette's pixel for each entry of the cube
    std::vector<unsigned long> allocated_;  // what the map gave the program
};

}  // namespace floater::platform::x11
