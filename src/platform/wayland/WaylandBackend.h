// The Wayland backend's entry: the Backend over one compositor connection. No Wayland type
// shows here, so the backend chooser can name it.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace floater::platform::wayland {

// Whether $WAYLAND_DISPLAY names a compositor this backend can run on (it offers layer
// surfaces).
[[nodiscard]] bool CompositorAvailable();

// Connects to the compositor named by $WAYLAND_DISPLAY. Throws EDisplayError when it cannot.
std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener);

}  // namespace floater::platform::wayland
