// The executable's name and the start-up failure report on Windows: the "Application Error"
// box, naming the error's kind, the module and the code address, then the error's text. The
// same line goes to standard error for whoever started the program from a console.
#include <array>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "core/ReportText.h"
#include "platform/backend/System.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

namespace floater::platform::backend {

std::string ExecutableFileName() {
    const std::wstring path = win32::ExecutablePath();
    const auto slash = path.find_last_of(L"\\/");
    return win32::Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

namespace {

std::string StartupErrorText(const StartupError& error) {
    std::array<char, 32> address{};
    std::snprintf(address.data(), address.size(), "%016" PRIXPTR, error.address);
    return "Exception " + error.kind + " in module " + ExecutableFileName() + " at " +
           address.data() + ".\n" + core::ReportText(error.text);
}

}  // namespace

void ReportStartupError(const StartupError& error) {
    const std::string text = StartupErrorText(error);
    std::fprintf(stderr, "%s: Application Error: %s\n", error.title.c_str(), text.c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, win32::Widen(text).c_str(), L"Application Error",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace floater::platform::backend
