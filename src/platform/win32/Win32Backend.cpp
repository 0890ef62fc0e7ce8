// The Backend on Windows: the application window, the forms' windows, the system's timers
// and message boxes, and the message loop.
#include "platform/win32/Win32Backend.h"

#include "core/ReportText.h"
#include "platform/backend/System.h"
#include "platform/base/Exceptions.h"
#include "platform/win32/ApplicationWindow.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/Wide.h"

namespace floater::platform::win32 {

namespace {

::HWND Native(HWND window) { return reinterpret_cast<::HWND>(window); }

// The system's box runs its own message loop: it is dismissed when it returns.
class SystemReportBox final : public backend::ReportBox {
  public:
    [[nodiscard]] bool Dismissed() const override { return true; }
};

class Win32Backend final : public backend::Backend {
  public:
    explicit Win32Backend(backend::LoopListener& listener)
        : application_(core::ApplicationTitle(backend::ExecutableFileName()), listener, errors_) {}

    [[nodiscard]] HWND ApplicationHandle() const override {
        return reinterpret_cast<HWND>(application_.Get());
    }
    void ShowApplicationWindow(bool shown) override {
        ShowWindow(application_.Get(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    [[nodiscard]] core::Rect PrimaryMonitor() const override {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    [[nodiscard]] core::Point DesktopOrigin() const override {
        return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
    }
    bool CursorPos(TPoint& position) const override {
        POINT point{};
        if (GetCursorPos(&point) == FALSE) return false;
        position = {point.x, point.y};
        return true;
    }
    std::unique_ptr<backend::Window> CreateWindow(const backend::WindowSettings& settings,
                                                  backend::WindowListener& listener) override {
        return std::make_unique<FormWindow>(application_.Get(), settings, listener, errors_);
    }
    void StartTimer(backend::TimerClient& timer, unsigned milliseconds) override {
        application_.StartTimer(timer, milliseconds);
    }
    void StopTimer(backend::TimerClient& timer) override { application_.StopTimer(timer); }
    std::unique_ptr<backend::ReportBox> OpenReport(
        const backend::ReportSettings& settings) override;
    void HandleEvents() override;
    void WaitForEvents() override;
    void Quit() override { PostQuitMessage(0); }

  private:
    ErrorSlot errors_;
    ApplicationWindow application_;
};

std::unique_ptr<backend::ReportBox> Win32Backend::OpenReport(
    const backend::ReportSettings& settings) {
    const ::HWND owner = settings.owner != 0 ? Native(settings.owner) : application_.Get();
    if (MessageBoxW(owner, Widen(settings.text).c_str(), Widen(settings.caption).c_str(),
                    MB_OK | MB_ICONERROR) == 0) {
        throw Exception("cannot show a message box");
    }
    errors_.RethrowIfAny();  // what the box's own loop dispatched
    return std::make_unique<SystemReportBox>();
}

// WM_QUIT only wakes the loop: the application already knows it is terminated.
void Win32Backend::HandleEvents() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        errors_.RethrowIfAny();
    }
}

// Also wakes for a paint or a timer that is due, which are no queued messages.
void Win32Backend::WaitForEvents() {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace

// DPI awareness is declared before any window exists: the system takes it only then.
std::unique_ptr<backend::Backend> OpenBackend(backend::LoopListener& listener) {
    DeclareDpiAwareness();
    return std::make_unique<Win32Backend>(listener);
}

}  // namespace floater::platform::win32
