// How the error report's box looks, whichever window system draws it: its colours (0xRRGGBB)
// and the proportions of its icon and button.
#pragma once

#include <cstdint>

namespace floater::core::report_look {

inline constexpr std::uint32_t kBackground = 0xF0F0F0;
inline constexpr std::uint32_t kText = 0x000000;
inline constexpr std::uint32_t kButtonFace = 0xE1E1E1;
inline constexpr std::uint32_t kButtonPressedFace = 0xCCE4F7;
inline constexpr std::uint32_t kButtonBorder = 0x0078D7;  // the default button's accent
inline constexpr std::uint32_t kButtonPressedBorder = 0x005499;
inline constexpr std::uint32_t kIconRed = 0xD92B2B;
inline constexpr std::uint32_t kIconWhite = 0xFFFFFF;

inline constexpr double kCrossReach = 0.42;     // of the radius, from the centre to a bar's end
inline constexpr double kCrossThickness = 3.2;  // pixels
inline constexpr int kFocusInset = 3;           // the dotted outline inside the button's edge

}  // namespace floater::core::report_look
