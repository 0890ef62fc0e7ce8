#include "xharness/WmKind.h"

namespace floater::xharness {

std::string wmKindName(WmKind kind) {
    switch (kind) {
        case WmKind::NoWm:
            return "None";
        case WmKind::Openbox:
            return "Openbox";
        case WmKind::OpenboxWithCompositor:
            return "OpenboxWithCompositor";
        case WmKind::OpenboxWithPicom:
            return "OpenboxWithPicom";
    }
    return "Unknown";
}

std::ostream& operator<<(std::ostream& out, WmKind kind) { return out << wmKindName(kind); }

}  // namespace floater::xharness
