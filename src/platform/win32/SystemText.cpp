/*
 * Asks the system for error messages and the program's path, and copes with answers that are empty
 * or too long for the buffer.
 */
#include "platform/win32/SystemText.h"

#include <array>
#include <cwchar>

#include "platform/win32/Wide.h"

namespace floater::platform::win32 {

std::string SystemErrorText(DWORD error) {
    std::array<wchar_t, 512> buffer{};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
    std::wstring text(buffer.data(), length);
    // "Access is denied.\r\n" becomes "Access is denied". With nothing else to keep, or no message
    // found, the text is empty and the number stands in.
    const auto end = text.find_last_not_of(L" \t\r\n.");
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    if (text.empty()) return "System error " + std::to_string(error);
    return Narrow(text);
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so 260 of 260 means another try with 520.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace floater::platform::win32
