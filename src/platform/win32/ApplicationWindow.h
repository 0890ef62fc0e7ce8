// The application's own top-level window: never drawn, it owns the forms (so they have no
// taskbar button of their own) and carries the program's one taskbar button while shown.
// It also receives the timers' WM_TIMER, as timers exist before any form's window.
#pragma once

#include <map>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/base/NonCopyable.h"
#include "platform/win32/ErrorSlot.h"
#include "platform/win32/Handles.h"

namespace floater::platform::win32 {

class ApplicationWindow : NonCopyable {
  public:
    ApplicationWindow(const std::string& title, backend::LoopListener& listener, ErrorSlot& errors);
    ~ApplicationWindow();

    [[nodiscard]] ::HWND Get() const { return window_.get(); }

    // Throws EOutOfResources "Not enough timers available" when SetTimer fails.
    void StartTimer(backend::TimerClient& timer, unsigned milliseconds);
    void StopTimer(backend::TimerClient& timer);

  private:
    static LRESULT CALLBACK Procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    backend::LoopListener& listener_;
    ErrorSlot& errors_;
    std::map<UINT_PTR, backend::TimerClient*> timers_;
    UINT_PTR nextTimerId_ = 1;
    WindowHandle window_;
};

}  // namespace floater::platform::win32
