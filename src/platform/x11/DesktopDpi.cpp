/*
 * Loads the display's resource string into a temporary Xrm database, looks the dpi up there and
 * turns its text into a number. No string, no database or no entry gives nullopt, while text that
 * yields no number gives core::kPlainDpi.
 */
#include "platform/x11/DesktopDpi.h"

#include <X11/Xresource.h>

#include <string_view>

#include "core/DesktopScale.h"
#include "platform/base/UniqueHandle.h"

namespace floater::platform::x11 {

namespace {

using DatabaseOwner = UniqueHandle<XrmDatabase, FreeWith<XrmDestroyDatabase>>;
static_assert(kMoveOnly<DatabaseOwner>);

// The resource as Xft looks it up, so "*dpi" counts as well as "Xft.dpi".
std::optional<std::string_view> DpiResource(XrmDatabase database) {
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == False ||
        value.addr == nullptr) {
        return std::nullopt;
    }
    // The view points into the database's memory, so the database must outlive it. A closing NUL
    // counted in the size is dropped: "144\0" of size 4 becomes "144".
    std::string_view text(value.addr, value.size);
    if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> StatedDpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) return std::nullopt;
    XrmInitialize();
    const DatabaseOwner database(XrmGetStringDatabase(resources));
    if (!database) return std::nullopt;
    const std::optional<std::string_view> text = DpiResource(database.get());
    if (!text) return std::nullopt;
    return core::DpiFromText(*text).value_or(core::kPlainDpi);
}

}  // namespace floater::platform::x11
