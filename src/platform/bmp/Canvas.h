// The visible top-left corner of a picture, where the decoders write: rows top first,
// `width` pixels each. Decoders only ever see this corner, so no header value can make them
// write outside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace floater::platform::bmp::detail {

struct Canvas {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;

    [[nodiscard]] std::uint32_t* row(std::int32_t y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * width;
    }
};

}  // namespace floater::platform::bmp::detail
