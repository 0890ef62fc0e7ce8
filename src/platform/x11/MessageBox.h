// The error report's window: a small modal dialog with the text, an error icon and an OK
// button, all drawn by the program. Enter, Space, Escape, a click on OK and the window
// manager's close all dismiss it; the caller runs the loop until Dismissed().
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace floater::platform::x11 {

class Connection;

class MessageBox final : public backend::ReportBox {
  public:
    // Xft and RENDER are loaded and the font is opened here, not before: a program that
    // never reports an error never maps them. Throws EDisplayError when the libraries, a
    // font or the server's RENDER are not available.
    // The text is UTF-8, wrapped to lines by the box; an owner of 0 is the application's leader.
    MessageBox(Connection& connection, const backend::ReportSettings& settings);
    ~MessageBox() override;

    [[nodiscard]] HWND Handle() const;
    // Maps the box centred on the primary monitor, above every other window.
    void Show();
    [[nodiscard]] bool Dismissed() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::x11
