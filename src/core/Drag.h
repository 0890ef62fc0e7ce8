// Drag arithmetic in screen coordinates: a press records where the cursor is relative to
// the window's corner; every move puts the corner back at that offset from the cursor.
#pragma once

#include <cstdint>

namespace floater::core {

// The cursor's offset from a window edge, recorded at a press.
[[nodiscard]] constexpr std::int32_t DragOffset(std::int32_t cursor, std::int32_t windowEdge) {
    return cursor - windowEdge;
}

// Where the window edge goes so that the cursor keeps its recorded offset.
[[nodiscard]] constexpr std::int32_t DraggedEdge(std::int32_t cursor, std::int32_t offset) {
    return cursor - offset;
}

}  // namespace floater::core
