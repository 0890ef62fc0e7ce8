/*
 * Counts from `due`, not `now`, so small delays do not add up; a deadline equal to `now` counts as
 * passed.
 */
#include "core/TimerDeadline.h"

namespace floater::core {

TimerClock::time_point NextTimerDeadline(TimerClock::time_point due, TimerClock::time_point now,
                                         TimerClock::duration interval) {
    const TimerClock::time_point onPace = due + interval;
    return onPace > now ? onPace : now + interval;
}

}  // namespace floater::core
