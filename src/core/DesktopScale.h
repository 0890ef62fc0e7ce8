// The desktop's scale as X desktops state it, in dots per inch (Xft.dpi: 96 is 100 %), and
// the whole number of screen pixels a side the figure's pixels get from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace floater::core {

inline constexpr double kPlainDpi = 96;
// No real screen comes near: 8 x 96 dpi keeps a 200-pixel form at 1600 screen pixels a side
// (well inside X's 16-bit sizes) and its pictures at 10 MB each.
inline constexpr std::int32_t kMostScale = 8;
inline constexpr double kMostDpi = kMostScale * kPlainDpi;

// A dpi setting's value ("192", " 144.5 "), capped at kMostDpi; nullopt for anything that
// is not a positive number in digits with an optional fraction, which leaves the desktop
// unscaled.
[[nodiscard]] std::optional<double> DpiFromText(std::string_view text);

// dpi / 96 rounded down, at least 1 (144 dpi is 1, 192 is 2) and at most kMostScale.
[[nodiscard]] std::int32_t ScaleOfDpi(double dpi);

}  // namespace floater::core
