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
};

// Lines wrap at this width: long messages read as a paragraph, not as one wide strip.
inline constexpr std::int32_t kReportWrapWidth = 400;

[[nodiscard]] ReportLayout LayOutReport(std::string_view text, std::string_view buttonLabel,
                                        const FontMetrics& font, const TextWidth& width);

}  // namespace floater::core
