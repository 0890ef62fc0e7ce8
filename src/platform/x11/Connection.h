// The one connection to the X server: opening it, the atoms the program uses, the
// primary monitor, the pointer, and routing each event to the window it belongs to.
//
// Callers outside the backend see no Xlib type; windows of the backend register an
// EventTarget for their window id and get their events from DispatchPending().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Placement.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"

struct _XDisplay;  // Xlib's Display, named without including Xlib

namespace floater::platform::x11 {

class EventTarget;

struct Atoms;

class Connection : NonCopyable {
  public:
    // Opens the display named by $DISPLAY. Throws EDisplayError naming the display and the
    // cause when it cannot be opened or lacks the SHAPE extension.
    static std::unique_ptr<Connection> Open();

    ~Connection();

    [[nodiscard]] int Fd() const;
    [[nodiscard]] const std::string& DisplayName() const;

    // Sends buffered requests, and what the windows have held back. Call before waiting on
    // Fd().
    void Flush();
    // Handles the events that arrived. With `socketReadable` false (the last wait saw
    // nothing come in) only those Xlib has already read are handled: the socket is not
    // read again for nothing.
    void DispatchPending(bool socketReadable = true);
    // Events already read from the socket (by a round trip) that the fd will not announce.
    [[nodiscard]] bool HasQueuedEvents() const;

    // The primary monitor in root coordinates (the whole screen where RandR names none).
    [[nodiscard]] core::Rect PrimaryMonitor() const;
    // The dpi the desktop states (Xft.dpi), read once at the start; nullopt where it states
    // none.
    [[nodiscard]] std::optional<double> StatedDpi() const;
    // Screen pixels a side per form pixel: the stated dpi / 96, rounded down, at least 1.
    [[nodiscard]] std::int32_t Scale() const;
    // The pointer's position on the root window; false where the server cannot tell.
    bool PointerPosition(TPoint& position) const;

    // An unmapped window that stands for the application (client leader, group leader).
    [[nodiscard]] HWND LeaderWindow() const;

    // Windows that must stay above the others. Where no window manager keeps them there
    // (none runs, or it dropped their _NET_WM_STATE_ABOVE), the connection raises them
    // whenever another window is mapped or restacked over them. They must select
    // PropertyChangeMask and StructureNotifyMask.
    void AddStayOnTop(HWND window);
    void RemoveStayOnTop(HWND window);

    // Backend-internal: event routing and raw access for the windows of the backend.
    void Register(HWND window, EventTarget* target);
    void Unregister(HWND window);
    [[nodiscard]] _XDisplay* Raw() const;
    [[nodiscard]] const Atoms& AtomTable() const;
    [[nodiscard]] bool HasWindowManager() const;

  private:
    struct Impl;
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace floater::platform::x11
