// Where the parts of the error report go: the icon on the left, the wrapped text beside it
// and the OK button centred below, the box as small as that allows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Placement.h"
#include "core/TextWrap.h"

namespace floater::core {

struct FontMetrics {
    std::int32_t ascent = 0;      // baseline below the top of a line
    std::int32_t lineHeight = 0;  // baseline to baseline
};

struct ReportLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Rect icon;
    Rect text;  // around the lines
    std::vector<std::string> lines;
    std::int32_t firstBaseline = 0;
    std::int32_t lineHeight = 0;
    Rect button;
    std::string buttonLabel;
    Point labelOrigin;  // where the button's label starts, on its baseline
    double scale = 1;   // of every length the font does not give, 1 at 96 dpi
};

// Lines wrap at this width: long messages read as a paragraph, not as one wide strip.
inline constexpr std::int32_t kReportWrapWidth = 400;

// `scale` is the screen's dpi / 96: the margins, the icon, the button and the wrap width
// grow with it as the font does (the font is measured at that dpi already).
[[nodiscard]] ReportLayout LayOutReport(std::string_view text, std::string_view buttonLabel,
                                        const FontMetrics& font, const TextWidth& width,
                                        double scale = 1);

// `length` pixels at 96 dpi, at `scale`, to the nearest whole pixel (halves up); both are
// positive. Worked out here, not by lround: the program links no maths library.
[[nodiscard]] constexpr std::int32_t ScaledLength(std::int32_t length, double scale) {
    const double scaled = length * scale;
    const auto whole = static_cast<std::int32_t>(scaled);
    return scaled - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace floater::core
