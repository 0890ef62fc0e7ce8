// Plain value types shared by the platform's classes and every backend: points, colours,
// mouse buttons and the shift state that mouse events carry.
#pragma once

#include <cstdint>

#include "core/Geometry.h"

namespace floater::platform {

using HWND = std::uintptr_t;  // a native window: an X window id or a Win32 handle

using TPoint = core::Point;

using TColor = std::uint32_t;  // 0x00RRGGBB
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = 0x000000;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum TShiftStateFlag : std::uint8_t {
    ssShift = 1U << 0U,
    ssAlt = 1U << 1U,
    ssCtrl = 1U << 2U,
    ssLeft = 1U << 3U,
    ssRight = 1U << 4U,
    ssMiddle = 1U << 5U,
    ssDouble = 1U << 6U,
};

// A set of TShiftStateFlag values.
class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr explicit TShiftState(std::uint8_t bits) : bits_(bits) {}
    [[nodiscard]] constexpr bool Contains(TShiftStateFlag flag) const {
        return (bits_ & flag) != 0;
    }
    [[nodiscard]] constexpr std::uint8_t Bits() const { return bits_; }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

  private:
    std::uint8_t bits_ = 0;
};

}  // namespace floater::platform
