// Which frame comes next and where its file lies. No window system here: the timer
// handler calls these once per tick.
#pragma once

#include <cstdint>
#include <string>

namespace floater::core {

inline constexpr std::int32_t FrameCount = 20;
inline constexpr std::int32_t FirstFrame = 1;

// The frame after `index`: 20 or more wraps to 1, anything else (0 at start) adds 1.
[[nodiscard]] std::int32_t NextFrameIndex(std::int32_t index);

// Decimal digits of `value`, no padding ("7", not "07"). Writes into `text` so a tick
// reuses its storage.
void FrameNumberText(std::int32_t value, std::string& text);

// "gif\" + number text + ".bmp": a relative path with a backslash as folder separator.
void FramePath(const std::string& numberText, std::string& path);

}  // namespace floater::core
