#include "platform/wayland/FontLibrary.h"

namespace floater::platform::wayland {

namespace {

// The libraries as FLOATER_FONT_FUNCTIONS numbers them, and their names in that order.
enum Library : std::size_t { kFontconfig, kFreetype };
constexpr const char* kLibraries[] = {"libfontconfig.so.1", "libfreetype.so.6"};

}  // namespace

const FontLibrary& Fonts() {
    // Never closed: fontconfig keeps its configuration for the process's life. A throwing
    // load leaves the static unset, so the next box tries again.
    static const FontLibrary functions = posix::LoadFunctions<FontLibrary>(
        "the error report", kLibraries, FLOATER_FIND_ALL(FLOATER_FONT_FUNCTIONS));
    return functions;
}

}  // namespace floater::platform::wayland
