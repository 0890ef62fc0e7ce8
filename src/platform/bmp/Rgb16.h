// The two common 16-bit layouts, 5-6-5 and 5-5-5, converted eight pixels at a time.
#pragma once

#include <cstdint>

#include "platform/bmp/BmpHeaders.h"

namespace floater::platform::bmp::detail {

enum class Rgb16Layout { Other, Rgb565, Rgb555 };

[[nodiscard]] Rgb16Layout Rgb16LayoutOf(const ChannelMasks& masks);

// `src` holds `count` little-endian 16-bit pixels of the given layout (not Other).
void ConvertRgb16(Rgb16Layout layout, const std::uint8_t* src, std::uint32_t* dst,
                  std::int32_t count);

}  // namespace floater::platform::bmp::detail
