/*
 * Queues each committed position with a sync callback, and takes the oldest as applied when an
 * answer comes.
 */
#include "platform/wayland/AppliedMoves.h"

#include <wayland-client.h>

namespace floater::platform::wayland {

namespace {

void OnDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
    static_cast<AppliedMoves*>(data)->Answered();
}
constexpr wl_callback_listener kSyncListener{OnDone};

}  // namespace

void DestroyCallback(wl_callback* callback) { wl_callback_destroy(callback); }

void AppliedMoves::Committed(wl_display* display, TPoint position) {
    // The slot after the newest: first_ 14 and count_ 3 give 17 % 16 = 1. Check Full() first: at
    // count_ 16 this is the oldest move, still unanswered.
    Move& move = moves_[(first_ + count_) % kInFlight];
    move.sync.reset(wl_display_sync(display));
    move.position = position;
    wl_callback_add_listener(move.sync.get(), &kSyncListener, this);
    ++count_;
}

// Answers come in the order the syncs were sent.
void AppliedMoves::Answered() {
    if (count_ == 0) return;
    Move& move = moves_[first_];
    applied_ = move.position;
    move.sync.reset();
    first_ = (first_ + 1) % kInFlight;
    --count_;
}

}  // namespace floater::platform::wayland
