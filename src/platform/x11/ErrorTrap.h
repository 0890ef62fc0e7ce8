// X errors. Requests about other clients' windows can fail at any moment because those
// windows go away; such requests are bracketed by an ErrorTrap, which syncs and reports
// whether the server refused them, and why, in the server's own words. Any other X error is a fault
// of the program and goes to standard error as one line. Losing the server ends the process with
// one line.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "platform/base/NonCopyable.h"

namespace floater::platform::x11 {

// Installs the program's error and I/O error handlers. `displayName` is used in messages.
void InstallErrorHandlers(const std::string& displayName);

class ErrorTrap : NonCopyable {
  public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();

    // Waits for the server to answer everything sent so far; true when none of it failed.
    bool Succeeded();
    // The first refusal since the trap was set, as Xlib describes it ("BadWindow (invalid
    // Window parameter)") with the request and resource; empty while nothing was refused.
    [[nodiscard]] const std::string& Failure() const { return failure_; }

  private:
    Display* display_;
    ErrorTrap* outer_;
    std::string failure_;
    friend int HandleXError(Display*, XErrorEvent*);
};

}  // namespace floater::platform::x11
