// Breaking text into lines that fit a width, for text the program draws itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace floater::core {

// The advance width of a piece of UTF-8 text in pixels, as the font draws it.
using TextWidth = std::function<std::int32_t(std::string_view)>;

// Lines break at spaces, and the spaces at a break are dropped. A word too wide for a line
// of its own is broken between characters, never inside a UTF-8 sequence, and at least one
// character goes on each line. A line feed always ends a line; blank lines stay. Nothing
// for an empty text.
[[nodiscard]] std::vector<std::string> WrapText(std::string_view text, std::int32_t maxWidth,
                                                const TextWidth& width);

}  // namespace floater::core
