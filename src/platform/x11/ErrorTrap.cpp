/*
 * Routes X errors to the innermost live ErrorTrap, or to standard error when there is none. Traps
 * nest through `currentTrap` and `outer_`, so they must end in reverse order of creation. Errors
 * arrive later than their requests, hence the XSync at each boundary.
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
    std::fflush(stderr);
    // _exit skips atexit handlers and static destructors and does not flush stdio, hence the
    // fflush before it.
    _exit(1);
}

}  // namespace

int HandleXError(Display* display, XErrorEvent* error) {
    if (currentTrap != nullptr) {
        currentTrap->errorCode_ = error->error_code;
        return 0;
    }
    std::array<char, 256> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    std::fprintf(stderr, "%s: X error: %s (request %d.%d, resource 0x%lx)\n",
                 program_invocation_short_name, text.data(), error->request_code, error->minor_code,
                 error->resourceid);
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
    // Syncs while this trap is still current, so late errors land here and not in the outer one.
    XSync(display_, False);
    currentTrap = outer_;
}

bool ErrorTrap::Succeeded() {
    XSync(display_, False);
    return errorCode_ == Success;
}

}  // namespace floater::platform::x11
