// Windows has one backend.
#include "platform/backend/Backend.h"
#include "platform/win32/Win32Backend.h"

namespace floater::platform::backend {

std::unique_ptr<Backend> OpenBackend(LoopListener& listener) {
    return win32::OpenBackend(listener);
}

}  // namespace floater::platform::backend
