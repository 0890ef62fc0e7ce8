/*
 * Holds unowned timer pointers in order of arrival and scans them all for the earliest deadline.
 */
#include "platform/TimerList.h"

#include <algorithm>

#include "platform/Timer.h"

namespace floater::platform {

void TimerList::Add(TTimer* timer) { timers_.push_back(timer); }

void TimerList::Remove(TTimer* timer) { std::erase(timers_, timer); }

std::optional<std::chrono::steady_clock::time_point> TimerList::NextDue() const {
    // Stays empty when no timer is armed: there is no deadline then.
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const TTimer* timer : timers_) {
        if (timer->Armed() && (!next || timer->Due() < *next)) next = timer->Due();
    }
    return next;
}

}  // namespace floater::platform
