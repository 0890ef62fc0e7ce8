/*
 * Gives each window-manager kind a fixed text name, which the stream operator prints too.
 */
#include "xharness/WmKind.h"

namespace floater::xharness {

std::string wmKindName(WmKind kind) {
    // Without a default label, compilers can warn when a new enumerator has no case here.
    switch (kind) {
        case WmKind::NoWm:
            return "None";
        case WmKind::Openbox:
            return "Openbox";
        case WmKind::OpenboxWithCompositor:
            return "OpenboxWithCompositor";
        case WmKind::OpenboxWithPicom:
            return "OpenboxWithPicom";
        case WmKind::Awesome:
            return "Awesome";
        case WmKind::Fvwm3:
            return "Fvwm3";
        case WmKind::I3:
            return "I3";
        case WmKind::Metacity:
            return "Metacity";
        case WmKind::Herbstluftwm:
            return "Herbstluftwm";
        case WmKind::Icewm:
            return "Icewm";
        case WmKind::Mutter:
            return "Mutter";
        case WmKind::KwinX11:
            return "KwinX11";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

std::ostream& operator<<(std::ostream& out, WmKind kind) { return out << wmKindName(kind); }

}  // namespace floater::xharness
