// The error report's window on Wayland: an ordinary toplevel (xdg_toplevel) titled with the
// application's title, of the layout's fixed size, drawn by the program as the X11 box is.
// Enter, Space, Escape, a click on OK and the compositor's close all dismiss it; the caller
// runs the loop until Dismissed().
#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace floater::platform::wayland {

class Connection;

class ReportWindow final : public backend::ReportBox {
  public:
    // Throws EDisplayError when the compositor offers no toplevels or no font is found.
    ReportWindow(Connection& connection, const std::string& caption, const std::string& text);
    ~ReportWindow() override;

    [[nodiscard]] bool Dismissed() const override;

    struct Impl;  // the backend's own, public for its listeners

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::wayland
