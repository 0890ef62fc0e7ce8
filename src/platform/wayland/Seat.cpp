/*
 * Turns the compositor's pointer and keyboard events into the program's and passes them to the
 * registered surface that has the focus. The listener tables unpack each event and call a Seat
 * method through the data pointer. Capabilities makes and drops the two devices; enter and leave
 * events set the focus surfaces, which later motion, button and key events look up in targets_.
 * Motion is stored and handed on at the frame's end, or at once for a pointer too old to send
 * frames.
 */
#include "platform/wayland/Seat.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>

#include "platform/base/UniqueFd.h"
#include "platform/wayland/SurfaceTarget.h"
#include "relative-pointer-unstable-v1-client-protocol.h"

namespace floater::platform::wayland {

namespace {

// The real modifiers have these indices in every XKB keymap a compositor sends.
constexpr std::uint32_t kShiftMask = 1U << 0U;
// Bit 1 is Lock in XKB's order; it has no mask here, so Caps Lock does not count as Shift.
constexpr std::uint32_t kControlMask = 1U << 2U;
constexpr std::uint32_t kMod1Mask = 1U << 3U;

// On false, button and flag are left as they were, so the caller has to return before using them.
bool ButtonFromEvdev(std::uint32_t code, TMouseButton& button, std::uint8_t& flag) {
    switch (code) {
        case BTN_LEFT:
            button = mbLeft;
            flag = ssLeft;
            return true;
        case BTN_RIGHT:
            button = mbRight;
            flag = ssRight;
            return true;
        case BTN_MIDDLE:
            button = mbMiddle;
            flag = ssMiddle;
            return true;
        default:
            return false;  // extra buttons are not mouse presses here
    }
}

// The data pointer is the Seat given when the listener was added, so the Seat must stay at one
// address while its proxies live.
Seat& Of(void* data) { return *static_cast<Seat*>(data); }

void OnCapabilities(void* data, wl_seat* /*seat*/, std::uint32_t capabilities) {
    Of(data).Capabilities(capabilities);
}
// libwayland aborts on an event whose listener slot is null, so ignored events still need an empty
// handler.
void OnName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}
constexpr wl_seat_listener kSeatListener{OnCapabilities, OnName};

void OnEnter(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, wl_surface* surface,
             wl_fixed_t x, wl_fixed_t y) {
    Of(data).PointerEnter(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnLeave(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, wl_surface* surface) {
    Of(data).PointerLeave(surface);
}
void OnMotion(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, wl_fixed_t x,
              wl_fixed_t y) {
    Of(data).PointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnButton(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, std::uint32_t /*time*/,
              std::uint32_t button, std::uint32_t state) {
    Of(data).PointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}
void OnAxis(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t /*axis*/,
            wl_fixed_t /*value*/) {}
void OnFrame(void* data, wl_pointer* /*pointer*/) { Of(data).PointerFrame(); }
void OnAxisSource(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {}
void OnAxisStop(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                std::uint32_t /*axis*/) {}
void OnAxisDiscrete(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                    std::int32_t /*discrete*/) {}
void OnAxisValue120(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                    std::int32_t /*value120*/) {}
// The slots are matched to events by position, so they have to stay in the protocol's event order.
constexpr wl_pointer_listener kPointerListener{
    OnEnter, OnLeave,      OnMotion,   OnButton,       OnAxis,
    OnFrame, OnAxisSource, OnAxisStop, OnAxisDiscrete, OnAxisValue120};

void OnRelativeMotion(void* data, zwp_relative_pointer_v1* /*pointer*/, std::uint32_t /*utimeHi*/,
                      std::uint32_t /*utimeLo*/, wl_fixed_t dx, wl_fixed_t dy,
                      wl_fixed_t /*dxUnaccelerated*/, wl_fixed_t /*dyUnaccelerated*/) {
    Of(data).PointerRelativeMotion(wl_fixed_to_double(dx), wl_fixed_to_double(dy));
}
constexpr zwp_relative_pointer_v1_listener kRelativePointerListener{OnRelativeMotion};

// Each keymap event hands the client a descriptor to own; without the UniqueFd one would leak each
// time the keymap changes.
void OnKeymap(void* /*data*/, wl_keyboard* /*keyboard*/, std::uint32_t /*format*/, std::int32_t fd,
              std::uint32_t /*size*/) {
    const UniqueFd keymap(fd);  // closed unread: keys are told apart by their evdev codes
}
void OnKeyboardEnter(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                     wl_surface* surface, wl_array* /*keys*/) {
    Of(data).KeyboardEnter(surface);
}
void OnKeyboardLeave(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                     wl_surface* /*surface*/) {
    Of(data).KeyboardLeave();
}
void OnKey(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/, std::uint32_t /*time*/,
           std::uint32_t key, std::uint32_t state) {
    Of(data).Key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}
void OnModifiers(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                 std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t /*group*/) {
    Of(data).Modifiers(depressed, latched, locked);
}
void OnRepeatInfo(void* /*data*/, wl_keyboard* /*keyboard*/, std::int32_t /*rate*/,
                  std::int32_t /*delay*/) {}
constexpr wl_keyboard_listener kKeyboardListener{OnKeymap, OnKeyboardEnter, OnKeyboardLeave,
                                                 OnKey,    OnModifiers,     OnRepeatInfo};

}  // namespace

void DestroySeat(wl_seat* seat) { wl_seat_destroy(seat); }
void ReleasePointer(wl_pointer* pointer) { wl_pointer_release(pointer); }
void ReleaseKeyboard(wl_keyboard* keyboard) { wl_keyboard_release(keyboard); }
void DestroyRelativePointer(zwp_relative_pointer_v1* pointer) {
    zwp_relative_pointer_v1_destroy(pointer);
}

// No pointer or keyboard exists yet after this: they are made when the seat's capabilities event
// is dispatched.
Seat::Seat(wl_seat* seat, std::function<core::Rect()> screenArea)
    : seat_(seat), screenArea_(std::move(screenArea)) {
    wl_seat_add_listener(seat, &kSeatListener, this);
}

Seat::~Seat() = default;

// May come before or after the pointer appears: Capabilities also calls FollowRelativeMotion,
// which waits until both the manager and the pointer are there.
void Seat::UseRelativePointer(zwp_relative_pointer_manager_v1* manager) {
    relativeManager_ = manager;
    FollowRelativeMotion();
}

// The accelerated delta: the one the compositor moves the cursor by.
void Seat::FollowRelativeMotion() {
    if (relativeManager_ == nullptr || !pointer_ || relative_) return;
    relative_.reset(
        zwp_relative_pointer_manager_v1_get_relative_pointer(relativeManager_, pointer_.get()));
    zwp_relative_pointer_v1_add_listener(relative_.get(), &kRelativePointerListener, this);
}

// The event carries the whole set, not a change, and may come again at any time. Going from 3
// (pointer and keyboard) to 2 drops the pointer and leaves the existing keyboard alone.
void Seat::Capabilities(std::uint32_t capabilities) {
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && !pointer_) {
        pointer_.reset(wl_seat_get_pointer(seat_.get()));
        wl_pointer_add_listener(pointer_.get(), &kPointerListener, this);
        // Without frame events nothing would flush a stored motion, so an older pointer has each
        // motion handed on as it comes.
        framed_ = wl_pointer_get_version(pointer_.get()) >= WL_POINTER_FRAME_SINCE_VERSION;
        FollowRelativeMotion();
    } else if (!pointer && pointer_) {
        // The relative pointer goes before the pointer it was made from. The state is cleared with
        // them, or a held button would stay in the shift state and PointerPosition would go on
        // answering from the old focus.
        relative_.reset();
        pointer_.reset();
        motionPending_ = false;
        pointerFocus_ = nullptr;
        buttons_ = 0;
    }
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && !keyboard_) {
        keyboard_.reset(wl_seat_get_keyboard(seat_.get()));
        wl_keyboard_add_listener(keyboard_.get(), &kKeyboardListener, this);
    } else if (!keyboard && keyboard_) {
        keyboard_.reset();
        keyboardFocus_ = nullptr;
    }
}

// Has to run before the target is destroyed, since targets_ holds plain pointers. Clearing the
// focus also keeps a later surface at the same address from seeming to have it.
void Seat::Unregister(wl_surface* surface) {
    targets_.erase(surface);
    if (pointerFocus_ == surface) pointerFocus_ = nullptr;
    if (keyboardFocus_ == surface) keyboardFocus_ = nullptr;
}

// A null or unregistered surface gives nullptr, so callers need no separate test for having no
// focus, only for having no target.
SurfaceTarget* Seat::TargetOf(wl_surface* surface) const {
    const auto found = targets_.find(surface);
    return found == targets_.end() ? nullptr : found->second;
}

TShiftState Seat::Shift() const {
    return TShiftState(static_cast<std::uint8_t>(buttons_ | modifiers_));
}

void Seat::PointerEnter(wl_surface* surface, double x, double y) {
    pointerFocus_ = surface;
    x_ = x;
    y_ = y;
    buttons_ = 0;  // buttons held on entry were pressed elsewhere
    // Entering counts as a motion and is handed on at once, without waiting for the frame.
    if (SurfaceTarget* target = TargetOf(surface)) target->OnPointerMotion({x, y, Shift()});
}

void Seat::PointerLeave(wl_surface* surface) {
    // The target is told while the focus still stands, so PointerPosition still answers inside its
    // handler.
    if (SurfaceTarget* target = TargetOf(surface)) target->OnPointerLeave();
    if (pointerFocus_ == surface) pointerFocus_ = nullptr;
    buttons_ = 0;
}

// Later positions overwrite earlier ones: with frames, motions to x 10 and then 12 in one frame
// reach the target as a single motion at 12.
void Seat::PointerMotion(double x, double y) {
    x_ = x;
    y_ = y;
    motionPending_ = true;
    if (!framed_) HandOnMotion();
}

void Seat::PointerRelativeMotion(double dx, double dy) {
    // held_ is only started by a press, so movement with no button down has nothing to add to.
    if (buttons_ == 0) return;
    held_.Move(dx, dy);
    relativeSeen_ = true;
    // A frame with relative motion alone still reaches the target, with x_ and y_ unchanged; what
    // has moved is the answer PointerPosition gives.
    motionPending_ = true;
    if (!framed_) HandOnMotion();
}

void Seat::PointerFrame() {
    // Frames also close sets without motion, such as a lone button event, and those hand nothing
    // on.
    if (motionPending_) HandOnMotion();
}

void Seat::HandOnMotion() {
    // Cleared even when no target has the focus, so the motion is dropped rather than kept for the
    // next surface.
    motionPending_ = false;
    if (SurfaceTarget* target = TargetOf(pointerFocus_)) target->OnPointerMotion({x_, y_, Shift()});
}

void Seat::PointerButton(std::uint32_t code, bool pressed) {
    TMouseButton button{};
    std::uint8_t flag = 0;
    if (!ButtonFromEvdev(code, button, flag)) return;
    if (motionPending_) HandOnMotion();  // where the press happened comes first
    SurfaceTarget* target = TargetOf(pointerFocus_);
    // Only the first button down sets the starting point; a second one pressed during a drag
    // leaves it alone. This must precede the update of buttons_, after which the test for zero
    // would fail. With the surface at 100 and x_ at 20.5, the cursor starts from 120.5.
    if (pressed && buttons_ == 0 && target != nullptr) {
        const TPoint origin = target->ScreenOrigin();
        held_.Start(origin.X + x_, origin.Y + y_, screenArea_());
        relativeSeen_ = false;
    }
    if (pressed) {
        buttons_ |= flag;
    } else {
        buttons_ &= static_cast<std::uint8_t>(~flag);
    }
    // A press carries the pressed button in its shift state, as on X.
    const TShiftState shift(
        static_cast<std::uint8_t>(buttons_ | modifiers_ | (pressed ? flag : 0)));
    // On a release the button is already out of the shift state. The bits are tracked even when
    // there is no target to tell.
    if (target != nullptr) target->OnPointerButton(button, pressed, {x_, y_, shift});
}

// Returns false and leaves position untouched when the pointer is on no registered surface.
bool Seat::PointerPosition(TPoint& position) const {
    const SurfaceTarget* target = TargetOf(pointerFocus_);
    if (target == nullptr) return false;
    // Until relative motion has come since the press, and again once all buttons are up, the
    // surface-local position is used instead.
    if (buttons_ != 0 && relativeSeen_) {
        const core::Point held = held_.Position();
        position = {held.X, held.Y};
        return true;
    }
    const TPoint origin = target->ScreenOrigin();
    // Rounds down rather than towards zero, as positions left of or above the surface are negative
    // during a drag: with the origin at 100, -0.5 gives 99, where a plain cast would give 100.
    position = {origin.X + static_cast<std::int32_t>(std::floor(x_)),
                origin.Y + static_cast<std::int32_t>(std::floor(y_))};
    return true;
}

void Seat::Key(std::uint32_t key, bool pressed) {
    // Releases are dropped and no repeat is generated, so a key held down reaches the target once.
    if (!pressed) return;
    if (SurfaceTarget* target = TargetOf(keyboardFocus_)) target->OnKey(key);
}

void Seat::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked) {
    // A modifier counts however it is active: held, latched for the next key, or locked. Each
    // event carries the full state, so modifiers_ is replaced, not merged: a mask of 5 gives
    // ssShift and ssCtrl and clears ssAlt.
    const std::uint32_t active = depressed | latched | locked;
    std::uint8_t bits = 0;
    if ((active & kShiftMask) != 0) bits |= ssShift;
    if ((active & kControlMask) != 0) bits |= ssCtrl;
    if ((active & kMod1Mask) != 0) bits |= ssAlt;
    modifiers_ = bits;
}

}  // namespace floater::platform::wayland
