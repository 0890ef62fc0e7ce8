// The seam between the class-like front (Application, TForm, TTimer, Mouse, the error
// report) and a window system. A backend implements Backend, Window and ReportBox; the front
// implements the listeners and calls only what is declared here, so it never names a window
// system. Which backend runs is chosen by OpenBackend() (src/platform/select).
//
// The loop belongs to the backend, the rules of dispatch to the front: the front calls
// HandleEvents(), paints what became invalid, then WaitForEvents(); every callback a backend
// makes runs one handler, guarded by the front, so a callback never throws into the backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/Placement.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"

namespace floater::platform::backend {

// What a form's native window tells the form.
class WindowListener : NonCopyable {
  public:
    virtual void OnCloseRequest() = 0;
    virtual void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void OnMouseUp(TMouseButton button) = 0;
    virtual void OnMouseMove(TShiftState shift, int x, int y) = 0;
    // The window wants its pixels now: the form presents them if it has new ones.
    virtual void OnPaint() = 0;

  protected:
    ~WindowListener() = default;
};

struct WindowSettings {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string caption;  // UTF-8
    bool frameless = false;
    bool stayOnTop = false;
    TColor background = clWhite;
    // Pixels of this colour are neither drawn nor take the pointer; none: all are.
    std::optional<TColor> transparentColour;
};

// A form's native window.
class Window : NonCopyable {
  public:
    virtual ~Window() = default;

    [[nodiscard]] virtual HWND Handle() const = 0;
    // Whether taskbars and pagers list the window itself.
    virtual void SetTaskbarEntry(bool listed) = 0;
    // Shows the window; the first time at `position`.
    virtual void Show(TPoint position) = 0;
    [[nodiscard]] virtual bool Visible() const = 0;
    // Moves the window at once, keeping its size and stacking.
    virtual void Move(TPoint position) = 0;
    [[nodiscard]] virtual TPoint Position() const = 0;
    // Screen pixels per form pixel: the desktop's scale rounded down to a whole number, at
    // least 1. Positions (Move, Position, CursorPos, the monitors) are screen pixels, so the
    // window covers the form's size times this; mouse positions given to the listener are
    // form pixels. A system that scales windows itself (Wayland's logical units) says 1.
    [[nodiscard]] virtual std::int32_t Scale() const = 0;
    // Shows `pixels` (width x height, 0x00RRGGBB, top row first); only what changed is sent.
    virtual void Present(std::span<const std::uint32_t> pixels) = 0;
    // The form has something new to show: the backend calls OnPaint when it can, also from
    // inside a loop of the system's own (a system message box). A backend whose loop is the
    // front's alone does nothing here: the front paints after HandleEvents().
    virtual void RequestPaint() = 0;
};

// Called by the backend every interval while the timer runs.
class TimerClient : NonCopyable {
  public:
    virtual void OnTimer() = 0;

  protected:
    ~TimerClient() = default;
};

// What the loop hears of that belongs to no window.
class LoopListener : NonCopyable {
  public:
    // The program is asked to end from outside (a signal, logging out, the system's shutdown).
    virtual void OnQuitRequest() = 0;

  protected:
    ~LoopListener() = default;
};

struct ReportSettings {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8, as it is to be read
    HWND owner = 0;       // the window the box belongs to; 0 for the application's own
};

// An open error report. A box of the program's own is dismissed while the front runs the
// loop; a system box runs its own loop and is already dismissed when OpenReport returns.
class ReportBox : NonCopyable {
  public:
    virtual ~ReportBox() = default;
    [[nodiscard]] virtual bool Dismissed() const = 0;
};

class Backend : NonCopyable {
  public:
    virtual ~Backend() = default;

    // The application's own top-level window, which carries the program's taskbar button.
    [[nodiscard]] virtual HWND ApplicationHandle() const = 0;
    virtual void ShowApplicationWindow(bool shown) = 0;

    // The primary monitor and the desktop's top-left corner, in screen coordinates.
    [[nodiscard]] virtual core::Rect PrimaryMonitor() const = 0;
    [[nodiscard]] virtual core::Point DesktopOrigin() const = 0;
    // The pointer on the screen; false where the system cannot tell.
    virtual bool CursorPos(TPoint& position) const = 0;

    virtual std::unique_ptr<Window> CreateWindow(const WindowSettings& settings,
                                                 WindowListener& listener) = 0;

    // (Re)starts `timer` with `milliseconds` between ticks. Throws EOutOfResources "Not
    // enough timers available" when the system has no timer to give.
    virtual void StartTimer(TimerClient& timer, unsigned milliseconds) = 0;
    virtual void StopTimer(TimerClient& timer) = 0;

    // Opens a modal report box. Throws when no box can be shown.
    virtual std::unique_ptr<ReportBox> OpenReport(const ReportSettings& settings) = 0;

    // Handles what has come, without waiting: window events, due timers, quit requests.
    virtual void HandleEvents() = 0;
    // Sends what is buffered and sleeps until there is something for HandleEvents().
    virtual void WaitForEvents() = 0;
    // The application is terminated: loops of the system's own end too.
    virtual void Quit() = 0;
};

// Opens the backend of this build's window system (on Linux chosen at run time). Throws
// EDisplayError when no window system can be reached.
std::unique_ptr<Backend> OpenBackend(LoopListener& listener);

}  // namespace floater::platform::backend
