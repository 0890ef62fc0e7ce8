// The seat: its pointer and keyboard, their events turned into the program's (buttons, the
// shift state, keys) and routed to the registered surface they happened on.
//
// Wayland gives no global pointer position. The cursor's screen position is the surface's
// origin plus the surface-local position; while a button is held the compositor keeps
// reporting positions relative to where the surface was at the press (sway does), so the
// origin at the press is used until every button is up again: a drag then moves a surface
// by exactly the pointer's movement.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"
#include "platform/wayland/Proxy.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace floater::platform::wayland {

class SurfaceTarget;

void DestroySeat(wl_seat* seat);
void ReleasePointer(wl_pointer* pointer);
void ReleaseKeyboard(wl_keyboard* keyboard);

class Seat : NonCopyable {
  public:
    explicit Seat(wl_seat* seat);
    ~Seat();

    void Register(wl_surface* surface, SurfaceTarget* target) { targets_[surface] = target; }
    void Unregister(wl_surface* surface);
    bool PointerPosition(TPoint& position) const;

    // Listener entry points.
    void Capabilities(std::uint32_t capabilities);
    void PointerEnter(wl_surface* surface, double x, double y);
    void PointerLeave(wl_surface* surface);
    void PointerMotion(double x, double y);
    void PointerButton(std::uint32_t button, bool pressed);
    void KeyboardEnter(wl_surface* surface) { keyboardFocus_ = surface; }
    void KeyboardLeave() { keyboardFocus_ = nullptr; }
    void Key(std::uint32_t key, bool pressed);
    void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked);

  private:
    [[nodiscard]] SurfaceTarget* TargetOf(wl_surface* surface) const;
    [[nodiscard]] TShiftState Shift() const;

    Proxy<wl_seat, DestroySeat> seat_;
    Proxy<wl_pointer, ReleasePointer> pointer_;
    Proxy<wl_keyboard, ReleaseKeyboard> keyboard_;
    std::unordered_map<wl_surface*, SurfaceTarget*> targets_;
    wl_surface* pointerFocus_ = nullptr;
    wl_surface* keyboardFocus_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    std::uint8_t buttons_ = 0;    // ssLeft, ssRight, ssMiddle
    std::uint8_t modifiers_ = 0;  // ssShift, ssCtrl, ssAlt
    TPoint pressOrigin_;          // the focused surface's origin when the first button went down
};

}  // namespace floater::platform::wayland
