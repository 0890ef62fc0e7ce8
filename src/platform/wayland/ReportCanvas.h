// Draws the error report into pixels of the layout's size times `scale`, with the X11 box's
// look: the background, the error icon, the text and the OK button (a double accent border
// and a dotted focus outline). At a scale of n every line is n pixels wide, each dot n x n,
// the icon drawn at n times the detail, and the text in `font`, which is then the layout's
// font at n times its dpi.
#pragma once

#include "core/ReportLayout.h"
#include "platform/wayland/FontFace.h"

namespace floater::platform::wayland {

void PaintReport(Canvas canvas, const core::ReportLayout& layout, const FontFace& font,
                 bool buttonPressed, int scale);

}  // namespace floater::platform::wayland
