// The timers of a backend whose loop polls: each client's interval and next deadline, and
// the deadline the loop may sleep until.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/backend/Backend.h"

namespace floater::platform::posix {

class TimerQueue {
  public:
    using Clock = std::chrono::steady_clock;

    // (Re)starts `client`: its first tick is one interval from now.
    void Start(backend::TimerClient& client, unsigned milliseconds);
    void Stop(backend::TimerClient& client);
    [[nodiscard]] std::optional<Clock::time_point> NextDue() const;
    // Ticks every timer due at `now`. A late timer ticks once and its next tick comes one
    // interval later, never in a burst to catch up.
    void FireDue(Clock::time_point now);

  private:
    struct Entry {
        backend::TimerClient* client;
        Clock::duration interval;
        Clock::time_point due;
    };
    std::vector<Entry> entries_;
};

}  // namespace floater::platform::posix
