// Text crosses into the Windows API as UTF-16 and comes back as UTF-8, the front's text.
#pragma once

#include <string>
#include <string_view>

namespace floater::platform::win32 {

[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);

}  // namespace floater::platform::win32
