#include "platform/x11/XftLibrary.h"

namespace floater::platform::x11 {

namespace {

// The libraries as FLOATER_XFT_FUNCTIONS numbers them, and their names in that order.
enum Library : std::size_t { kXft, kRender };
constexpr const char* kLibraries[] = {"libXft.so.2", "libXrender.so.1"};

}  // namespace

const XftLibrary& Xft() {
    // Never closed: Xft keeps its fonts with the display and frees them from a hook it
    // registers there, which runs when the connection closes at exit. A throwing load leaves
    // the static unset, so the next box tries again.
    static const XftLibrary functions = posix::LoadFunctions<XftLibrary>(
        "the error report", kLibraries, FLOATER_FIND_ALL(FLOATER_XFT_FUNCTIONS));
    return functions;
}

}  // namespace floater::platform::x11
