/*
 * Routes X errors to the innermost live trap, or to standard error when none is set. Xlib delivers
 * errors late, so a trap syncs at both ends to match them to its own requests. Traps link through
 * `outer_` into a stack, so they must be destroyed in reverse order of creation.
 */
#include "platform/x11/ErrorTrap.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace floater::platform::x11 {

namespace {

ErrorTrap* currentTrap = nullptr;
std::string serverName;

int HandleIoError(Display* /*display*/) {
    std::fprintf(stderr, "%s: lost the connection to the X server of display \"%s\"\n",
                 program_invocation_short_name, serverName.c_str());
    // _exit does not flush stdio, nor does it run static destructors that could still use the dead
    // connection.
    std::fflush(stderr);
    _exit(1);
}

// "BadWindow (invalid Window parameter) (request 12.0, resource 0x400001)".
std::string Describe(Display* display, const XErrorEvent& error) {
    std::array<char, 256> text{};
    XGetErrorText(display, error.error_code, text.data(), static_cast<int>(text.size()));
    std::array<char, 96> request{};
    std::snprintf(request.data(), request.size(), " (request %d.%d, resource 0x%lx)",
                  error.request_code, error.minor_code, error.resourceid);
    return std::string(text.data()) + request.data();
}

}  // namespace

int HandleXError(Display* display, XErrorEvent* error) {
    if (currentTrap != nullptr) {
        // Only the first error is kept; later ones are swallowed, not printed.
        if (currentTrap->failure_.empty()) currentTrap->failure_ = Describe(display, *error);
        return 0;
    }
    std::fprintf(stderr, "%s: X error: %s\n", program_invocation_short_name,
                 Describe(display, *error).c_str());
    return 0;
}

void InstallErrorHandlers(const std::string& displayName) {
    serverName = displayName;
    XSetErrorHandler(HandleXError);
    XSetIOErrorHandler(HandleIoError);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(currentTrap) {
    XSync(display_, False);  // errors of earlier requests are not ours
    currentTrap = this;
}

ErrorTrap::~ErrorTrap() {
    // Errors still under way must arrive while this trap is current, or they would reach the outer
    // trap or standard error.
    XSync(display_, False);
    currentTrap = outer_;
}

bool ErrorTrap::Succeeded() {
    XSync(display_, False);
    return failure_.empty();
}

}  // namespace floater::platform::x11
