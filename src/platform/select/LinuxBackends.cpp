// Which backend runs on Linux, chosen at start-up. FLOATER_BACKEND names one (x11, wayland)
// and only that one is tried; otherwise each backend of the table is tried in its order and
// the first whose window system is there runs. A backend's probe gives nullptr when its
// system is not there and it was not asked for by name; the last entry is always tried.
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend/Backend.h"
#include "platform/base/Exceptions.h"
#include "platform/wayland/WaylandBackend.h"
#include "platform/x11/X11Backend.h"

namespace floater::platform::backend {

namespace {

struct Candidate {
    std::string_view name;
    // `forced`: named by FLOATER_BACKEND, so it opens or throws, never gives nullptr.
    std::unique_ptr<Backend> (*open)(LoopListener& listener, bool forced);
};

std::unique_ptr<Backend> OpenX11(LoopListener& listener, bool /*forced*/) {
    return x11::OpenBackend(listener);
}

// Natively where the compositor offers layer surfaces (GNOME's does not; its XWayland
// keeps X shapes).
std::unique_ptr<Backend> OpenWayland(LoopListener& listener, bool forced) {
    if (!forced && !wayland::CompositorAvailable()) return nullptr;
    return wayland::OpenBackend(listener);
}

// Tried in this order; X11 last, as XWayland makes it work nearly everywhere.
constexpr std::array kCandidates{
    Candidate{"wayland", &OpenWayland},
    Candidate{"x11", &OpenX11},
};

std::string KnownNames() {
    std::string names;
    for (const Candidate& candidate : kCandidates) {
        if (!names.empty()) names += ", ";
        names += candidate.name;
    }
    return names;
}

}  // namespace

std::unique_ptr<Backend> OpenBackend(LoopListener& listener) {
    if (const char* forced = std::getenv("FLOATER_BACKEND"); forced != nullptr && *forced != 0) {
        for (const Candidate& candidate : kCandidates) {
            if (candidate.name == forced) return candidate.open(listener, true);
        }
        throw EDisplayError(std::string("FLOATER_BACKEND names no backend of this build: \"") +
                            forced + "\" (known: " + KnownNames() + ")");
    }
    for (std::size_t i = 0; i + 1 < kCandidates.size(); ++i) {
        if (auto opened = kCandidates[i].open(listener, false)) return opened;
    }
    return kCandidates.back().open(listener, true);
}

}  // namespace floater::platform::backend
