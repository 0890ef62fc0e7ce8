// The error report's window on Wayland: a layer surface of its own on the overlay layer,
// made after the figure's and so above it (an ordinary window would open under the figure),
// centred on the output, of the layout's fixed size, drawn by the program as the X11 box is.
// It takes the keyboard while it is open, so Enter, Space and Escape reach it; they, a click
// on OK and the compositor's close all dismiss it; the caller runs the loop until
// Dismissed(). Layer surfaces have no title: the caption names it to the compositor only.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace floater::platform::wayland {

class Connection;

class ReportWindow final : public backend::ReportBox {
  public:
    // Throws EDisplayError when no font is found.
    ReportWindow(Connection& connection, const std::string& caption, const std::string& text);
    ~ReportWindow() override;

    [[nodiscard]] bool Dismissed() const override;

    struct Impl;  // the backend's own, public for its listeners

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
