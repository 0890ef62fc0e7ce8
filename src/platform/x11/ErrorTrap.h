// X errors. Requests about other clients' windows can fail at any moment because those
// windows go away; such requests are bracketed by an ErrorTrap, which syncs and reports
// whether the server refused them. Any other X error is a fault of the program and goes
// to standard error as one line. Losing the server ends the process with one line.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace floater::platform::x11 {

// Installs the program's error and I/O error handlers. `displayName` is used in messages.
void InstallErrorHandlers(const std::string& displayName);

class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ErrorTrap(ErrorTrap&&) = delete;
    ErrorTrap& operator=(ErrorTrap&&) = delete;
    ~ErrorTrap();

    // Waits for the server to answer everything sent so far; true when none of it failed.
    bool Succeeded();

  private:
    Display* display_;
    ErrorTrap* outer_;
    int errorCode_ = Success;
    friend int HandleXError(Display*, XErrorEvent*);
};

}  // namespace floater::platform::x11
