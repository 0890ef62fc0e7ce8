// 24-bit rows, three bytes a pixel (blue, green, red), to 0x00RRGGBB words.
#pragma once

#include <cstdint>

namespace floater::platform::bmp::detail {

using Bgr24Converter = void (*)(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count);

// The fastest converter this processor runs, chosen once.
[[nodiscard]] Bgr24Converter FastestBgr24Converter();

// The converter for every processor, and the byte-shuffle one where this processor has
// SSSE3 (else nullptr); both give the same words.
void ConvertBgr24Portable(const std::uint8_t* src, std::uint32_t* dst, std::int32_t count);
[[nodiscard]] Bgr24Converter ShuffleBgr24Converter();

}  // namespace floater::platform::bmp::detail
