// Draws the error report into pixels of the layout's size, with the X11 box's look: the
// background, the error icon, the text and the OK button (a double accent border and a
// dotted focus outline).
#pragma once

#include "core/ReportLayout.h"
#include "platform/wayland/FontFace.h"

namespace floater::platform::wayland {

void PaintReport(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool buttonPressed);

}  // namespace floater::platform::wayland
