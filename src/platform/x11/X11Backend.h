// The X11 backend's entry: the Backend over one X connection. No Xlib type shows here, so
// the backend chooser and the benchmarks can name it.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace floater::platform::x11 {

class Connection;

// Opens the display named by $DISPLAY. Throws EDisplayError when it cannot.
std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener);

// The connection of a backend OpenBackend() made (for measuring it from outside).
Connection& ConnectionOf(backend::Backend& backend);

}  // namespace floater::platform::x11
