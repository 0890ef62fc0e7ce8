// The timers the loop serves, and the deadline it may sleep until.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/Timer.h"

namespace floater::platform {

class TimerList {
  public:
    void Add(TTimer* timer);
    void Remove(TTimer* timer);
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> NextDue() const;
    // Fires every timer due at `now`. `guard` runs each handler and reports its errors.
    template <class Guard>
    void FireDue(std::chrono::steady_clock::time_point now, Guard&& guard);

  private:
    std::vector<TTimer*> timers_;
};

// By index: a handler may create or free timers.
template <class Guard>
void TimerList::FireDue(std::chrono::steady_clock::time_point now, Guard&& guard) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TTimer* timer = timers_[i];
        guard([timer, now] { timer->FireIfDue(now); });
    }
}

}  // namespace floater::platform
