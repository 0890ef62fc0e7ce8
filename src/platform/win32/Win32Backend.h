// The Win32 backend's entry: the Backend over the Windows API. No Windows type shows here.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace floater::platform::win32 {

// Registers the window classes and creates the hidden application window. Throws
// EDisplayError when it cannot.
std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener);

}  // namespace floater::platform::win32
