// Which of the positions committed for a layer surface the compositor has applied: each
// commit that moves it is followed by a wl_display.sync, and a compositor that applies a move
// on its commit (sway, phoc) sends the events after its answer relative to that position.
// (KWin applies it a moment after the answer: there this is a little early.) At most
// kInFlight moves are outstanding; a further one waits for an answer.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/NonCopyable.h"
#include "platform/base/Types.h"
#include "platform/wayland/Proxy.h"

struct wl_callback;
struct wl_display;

namespace floater::platform::wayland {

void DestroyCallback(wl_callback* callback);

class AppliedMoves : NonCopyable {
  public:
    static constexpr std::size_t kInFlight = 16;

    // Before the first move the surface is at `position`.
    void Reset(TPoint position) { applied_ = position; }
    [[nodiscard]] bool Full() const { return count_ == kInFlight; }
    // Call right after the commit that moved the surface to `position`.
    void Committed(wl_display* display, TPoint position);
    // The position the compositor's events received so far refer to.
    [[nodiscard]] TPoint Applied() const { return applied_; }

    void Answered();  // listener entry point

  private:
    struct Move {
        Proxy<wl_callback, DestroyCallback> sync;
        TPoint position;
    };
    std::array<Move, kInFlight> moves_;  // a ring, oldest at first_
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    TPoint applied_;
};

}  // namespace floater::platform::wayland
