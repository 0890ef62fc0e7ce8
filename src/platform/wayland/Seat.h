// The seat: its pointer and keyboard, their events turned into the program's (buttons, the
// shift state, keys) and routed to the registered surface they happened on.
//
// Wayland gives no global pointer position. The cursor's screen position is the surface's
// origin plus the surface-local position. The protocol's surface-local positions are relative
// to where the compositor has put the surface when it sends them, which while a drag moves
// the surface is not where the program last asked for: the surface says which position the
// events received so far refer to (AppliedMoves). sway differs while a button is held: its
// positions stay relative to where the surface was at the press. So from a press on, the
// cursor is followed by the relative pointer's motion (zwp_relative_pointer_v1) whenever the
// compositor sends it, which is the cursor's own movement however either convention goes;
// only motion without it (KWin sends none for absolute pointing devices) takes the
// surface-local position. Motion is handed on at the end of its pointer frame, when the
// relative motion that goes with it, sent before or after it, has come too.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "core/Geometry.h"
#include "core/HeldPointer.h"
#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"
#include "platform/wayland/Proxy.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

namespace floater::platform::wayland {

class SurfaceTarget;

void DestroySeat(wl_seat* seat);
void ReleasePointer(wl_pointer* pointer);
void ReleaseKeyboard(wl_keyboard* keyboard);
void DestroyRelativePointer(zwp_relative_pointer_v1* pointer);

class Seat : NonCopyable {
  public:
    // `screenArea` is where the cursor can go: the output the program's surfaces are on.
    Seat(wl_seat* seat, std::function<core::Rect()> screenArea);
    ~Seat();

    // The relative pointer's manager, when the compositor offers it; must outlive the seat.
    void UseRelativePointer(zwp_relative_pointer_manager_v1* manager);

    void Register(wl_surface* surface, SurfaceTarget* target) { targets_[surface] = target; }
    void Unregister(wl_surface* surface);
    bool PointerPosition(TPoint& position) const;

    // Listener entry points.
    void Capabilities(std::uint32_t capabilities);
    void PointerEnter(wl_surface* surface, double x, double y);
    void PointerLeave(wl_surface* surface);
    void PointerMotion(double x, double y);
    void PointerRelativeMotion(double dx, double dy);
    void PointerFrame();
    void PointerButton(std::uint32_t button, bool pressed);
    void KeyboardEnter(wl_surface* surface) { keyboardFocus_ = surface; }
    void KeyboardLeave() { keyboardFocus_ = nullptr; }
    void Key(std::uint32_t key, bool pressed);
    void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked);

  private:
    [[nodiscard]] SurfaceTarget* TargetOf(wl_surface* surface) const;
    [[nodiscard]] TShiftState Shift() const;
    void FollowRelativeMotion();
    void HandOnMotion();

    Proxy<wl_seat, DestroySeat> seat_;
    Proxy<wl_pointer, ReleasePointer> pointer_;
    Proxy<wl_keyboard, ReleaseKeyboard> keyboard_;
    zwp_relative_pointer_manager_v1* relativeManager_ = nullptr;
    Proxy<zwp_relative_pointer_v1, DestroyRelativePointer> relative_;
    std::function<core::Rect()> screenArea_;
    std::unordered_map<wl_surface*, SurfaceTarget*> targets_;
    wl_surface* pointerFocus_ = nullptr;
    wl_surface* keyboardFocus_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    bool motionPending_ = false;  // a motion of the current pointer frame, not yet handed on
    bool relativeSeen_ = false;   // relative motion came since the press
    bool framed_ = false;         // the pointer ends its sets of events with frames
    std::uint8_t buttons_ = 0;    // ssLeft, ssRight, ssMiddle
    std::uint8_t modifiers_ = 0;  // ssShift, ssCtrl, ssAlt
    core::HeldPointer held_;      // the cursor from the press on, when relative motion comes
};

}  // namespace floater::platform::wayland
