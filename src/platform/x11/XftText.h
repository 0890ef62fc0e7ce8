// Measuring UTF-8 text in an Xft font, for layouts computed away from X.
#pragma once

#include <X11/Xft/Xft.h>  // the types only; the functions are in XftLibrary.h

#include "core/ReportLayout.h"
#include "core/TextWrap.h"

namespace floater::platform::x11 {

// The advance width: where the next text would start, which is what lines are laid out by.
[[nodiscard]] core::TextWidth TextWidthIn(Display* display, XftFont* font);
[[nodiscard]] core::FontMetrics MetricsOf(const XftFont* font);

}  // namespace floater::platform::x11
