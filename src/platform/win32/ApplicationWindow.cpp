/*
 * Keeps one native window that carries the taskbar button and receives the timers' messages.
 * Procedure finds the object through the window's user data and hands each message to Dispatch,
 * which looks a timer's id up in timers_ and calls its client, or turns a close or the end of the
 * session into a quit request. These callbacks run inside the shared ErrorSlot, so an exception
 * waits there until the loop rethrows it.
 */
#include "platform/win32/ApplicationWindow.h"

#include "platform/base/Exceptions.h"
#include "platform/win32/Wide.h"

namespace floater::platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TApplication";

void RegisterClassOnce() {
    // The result is kept for the life of the process: a failed registration is not tried again,
    // and later calls throw as well.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) throw EDisplayError("cannot register the application's window class");
}

}  // namespace

// A captioned popup of no size in the middle of the screen: it is never seen, but while it
// is shown the taskbar lists it under the application's title.
ApplicationWindow::ApplicationWindow(const std::string& title, backend::LoopListener& listener,
                                     ErrorSlot& errors)
    : listener_(listener), errors_(errors) {
    RegisterClassOnce();
    window_.reset(
        CreateWindowExW(0, kClassName, Widen(title).c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window_) throw EDisplayError("cannot create the application's window");
    // The pointer goes in before the procedure that reads it. Messages sent during creation go to
    // DefWindowProcW, the class's own procedure.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

ApplicationWindow::~ApplicationWindow() {
    // The pointer is cleared because window_ is destroyed only after this body: the messages
    // DestroyWindow sends then find null in Procedure and get the default handling.
    for (const auto& [id, timer] : timers_) KillTimer(window_.get(), id);
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void ApplicationWindow::StartTimer(backend::TimerClient& timer, unsigned milliseconds) {
    // A client has at most one timer, so starting it again replaces the old one. If SetTimer then
    // fails, the client is left with none.
    StopTimer(timer);
    // Ids are not reused: a client restarted from id 1 gets id 2, and a WM_TIMER carrying 1 finds
    // no entry in Dispatch.
    const UINT_PTR id = nextTimerId_++;
    if (SetTimer(window_.get(), id, milliseconds, nullptr) == 0) {
        throw EOutOfResources("Not enough timers available");
    }
    timers_[id] = &timer;
}

// KillTimer also takes the timer's WM_TIMER out of the queue, so a stopped timer never ticks.
void ApplicationWindow::StopTimer(backend::TimerClient& timer) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second != &timer) continue;
        KillTimer(window_.get(), it->first);
        timers_.erase(it);
        return;
    }
}

LRESULT CALLBACK ApplicationWindow::Procedure(::HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam);
}

LRESULT ApplicationWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (const auto found = timers_.find(wParam); found != timers_.end()) {
                // The pointer is copied out first, as OnTimer may stop or restart its own timer
                // and so erase the entry `found` refers to.
                backend::TimerClient* timer = found->second;
                errors_.Run([timer] { timer->OnTimer(); });
            }
            return 0;
        case WM_CLOSE:
            errors_.Run([this] { listener_.OnQuitRequest(); });
            return 0;
        case WM_ENDSESSION:
            // A wParam of FALSE means the session is not ending after all.
            if (wParam != FALSE) errors_.Run([this] { listener_.OnQuitRequest(); });
            return 0;
        default:
            return DefWindowProcW(window_.get(), message, wParam, lParam);
    }
}

}  // namespace floater::platform::win32
