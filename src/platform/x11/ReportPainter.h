// Draws the error report into a pixmap of the layout's size: the background, the error
// icon, the text and the OK button. The pixmap is the window's background, so the server
// repaints exposed parts by itself.
#pragma once

#include <X11/Xft/Xft.h>

#include "core/ReportLayout.h"
#include "platform/base/NonCopyable.h"
#include "platform/x11/Resource.h"
#include "platform/x11/XftResource.h"

namespace floater::platform::x11 {

class ReportPainter : NonCopyable {
  public:
    // Throws EDisplayError when the server cannot draw with RENDER.
    ReportPainter(Display* display, Pixmap target, XftFont* font, const core::ReportLayout& layout);
    ~ReportPainter() = default;

    void PaintAll(bool buttonPressed);
    void PaintButton(bool pressed);

  private:
    void PaintIcon();
    void PaintText();
    void FillRect(const XftColorOwner& colour, const core::Rect& rect);
    void FrameRect(const XftColorOwner& colour, const core::Rect& rect);
    void DrawFocusOutline(const core::Rect& rect);
    [[nodiscard]] std::int32_t LineWidth() const;

    Display* display_;
    Pixmap target_;
    XftFont* font_;
    const core::ReportLayout& layout_;
    XftDrawOwner draw_;
    GcResource gc_;
    XftColorOwner background_;
    XftColorOwner textColour_;
    XftColorOwner buttonFace_;
    XftColorOwner buttonPressedFace_;
    XftColorOwner buttonBorder_;
    XftColorOwner buttonPressedBorder_;
    XftColorOwner iconRed_;
    XftColorOwner iconWhite_;
};

}  // namespace floater::platform::x11
