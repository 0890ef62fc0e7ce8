// The system's own text for an error code, as the program quotes it.
#pragma once

#include <string>

#include "platform/win32/Windows.h"

namespace floater::platform::win32 {

// FormatMessage's text for `error`, without trailing blanks, line breaks and full stops.
[[nodiscard]] std::string SystemErrorText(DWORD error);

// The executable's full path.
[[nodiscard]] std::wstring ExecutablePath();

}  // namespace floater::platform::win32
