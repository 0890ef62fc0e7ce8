// When a periodic timer ticks next: the rule that a late timer does not catch up.
#pragma once

#include <chrono>

namespace floater::core {

using TimerClock = std::chrono::steady_clock;

// The deadline after the tick that was due at `due` and ran at `now` (not before `due`):
// one interval after `due`, or, when that has passed as well, one interval after `now`. A
// timer held up over several intervals ticks once, then keeps its pace from there, never
// in a burst to make up the ticks it missed.
[[nodiscard]] TimerClock::time_point NextTimerDeadline(TimerClock::time_point due,
                                                       TimerClock::time_point now,
                                                       TimerClock::duration interval);

}  // namespace floater::core
