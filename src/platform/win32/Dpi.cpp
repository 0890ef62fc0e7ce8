#include "platform/win32/Dpi.h"

#include "core/DesktopScale.h"
#include "platform/win32/Handles.h"

namespace floater::platform::win32 {

namespace {

// A function of user32 that older systems lack, or nullptr there: the program still starts
// on Windows 7, which has neither awareness contexts nor a DPI per window.
template <typename Function>
Function* User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    // Through void (*)(), which casts to any function type without a warning.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

// Per-monitor v2 first; a system that does not know it (ERROR_INVALID_PARAMETER: Windows 10
// before 1703, Wine 8) gets v1, which also tells of a move to another monitor's DPI.
// ERROR_ACCESS_DENIED says the awareness is already set (by the manifest): it stays so.
// False when the system has no awareness contexts.
bool DeclareByContext() {
    auto* const declare =
        User32Function<decltype(SetProcessDpiAwarenessContext)>("SetProcessDpiAwarenessContext");
    if (declare == nullptr) return false;
    for (const DPI_AWARENESS_CONTEXT context :
         {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE}) {
        if (declare(context) != FALSE || GetLastError() != ERROR_INVALID_PARAMETER) break;
    }
    return true;
}

}  // namespace

// Whatever awareness the system grants, ScaleOf reads the DPI as the system gives it to this
// process: where the process is refused, the system says 96 and stretches the figure itself,
// which keeps its size. So no answer here changes what the program does next.
void DeclareDpiAwareness() {
    if (!DeclareByContext()) static_cast<void>(SetProcessDPIAware());
}

std::int32_t ScaleAtDpi(UINT dpi) { return core::ScaleOfDpi(dpi); }

// Before Windows 10 every monitor has the system's DPI.
std::int32_t ScaleOf(::HWND window) {
    static auto* const dpiForWindow = User32Function<decltype(GetDpiForWindow)>("GetDpiForWindow");
    if (dpiForWindow != nullptr) return ScaleAtDpi(dpiForWindow(window));
    const ScreenDc screen(GetDC(nullptr));
    if (!screen) return 1;
    return ScaleAtDpi(static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSX)));
}

}  // namespace floater::platform::win32
