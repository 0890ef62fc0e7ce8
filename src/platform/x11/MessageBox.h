// The error report's window: a small modal dialog with the text, an error icon and an OK
// button, all drawn by the program. Enter, Space, Escape, a click on OK and the window
// manager's close all dismiss it; the caller runs the loop until Dismissed().
#pragma once

#include <memory>
#include <string>

#include "platform/base/Types.h"

namespace floater::platform::x11 {

class Connection;

struct MessageBoxSettings {
    std::string caption;
    std::string text;  // UTF-8; wrapped to lines by the box
    HWND owner = 0;    // the window the box belongs to; 0 for the application's leader
};

class MessageBox {
  public:
    // Xft and RENDER are loaded and the font is opened here, not before: a program that
    // never reports an error never maps them. Throws EDisplayError when the libraries, a
    // font or the server's RENDER are not available.
    MessageBox(Connection& connection, const MessageBoxSettings& settings);
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;
    MessageBox(MessageBox&&) = delete;
    MessageBox& operator=(MessageBox&&) = delete;
    ~MessageBox();

    [[nodiscard]] HWND Handle() const;
    // Maps the box centred on the primary monitor, above every other window.
    void Show();
    [[nodiscard]] bool Dismissed() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::x11
