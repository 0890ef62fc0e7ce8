// What a surface of the backend implements to receive the pointer and keyboard events the
// connection routes to it.
#pragma once

#include <cstdint>

#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"

namespace floater::platform::wayland {

struct PointerEvent {
    double x = 0;  // surface-local, as the compositor reports it
    double y = 0;
    TShiftState shift;  // modifiers and buttons held, the pressed button included
};

class SurfaceTarget : NonCopyable {
  public:
    virtual ~SurfaceTarget() = default;

    virtual void OnPointerButton(TMouseButton button, bool pressed, const PointerEvent& event) = 0;
    virtual void OnPointerMotion(const PointerEvent& event) = 0;
    // The pointer left it, buttons held or not.
    virtual void OnPointerLeave() {}
    // `key` is the pressed key's evdev code (linux/input-event-codes.h).
    virtual void OnKey(std::uint32_t /*key*/) {}
    // Where the surface is in screen coordinates as far as the events received so far go
    // (the compositor may not have applied its latest move yet), for the cursor's position.
    [[nodiscard]] virtual TPoint ScreenOrigin() const { return {}; }
};

// What a surface implements to send what it put off until the loop is about to wait.
class FlushHook : NonCopyable {
  public:
    virtual ~FlushHook() = default;

    virtual void BeforeFlush() = 0;
};

// What a surface implements that must give way to the report box: both are on the overlay
// layer, and compositors stack one layer's surfaces differently (sway puts a newer one
// below the older ones), so while a box is open the figure goes down to the top layer.
class ReportNeighbour : NonCopyable {
  public:
    virtual ~ReportNeighbour() = default;

    virtual void ReportOpen(bool open) = 0;
};

}  // namespace floater::platform::wayland
