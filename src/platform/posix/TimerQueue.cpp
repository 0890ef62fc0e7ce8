/*
 * Keeps one entry per timer client in an unsorted list, which is scanned in full to find the
 * earliest deadline and to tick what is due.
 */
#include "platform/posix/TimerQueue.h"

#include <algorithm>

#include "core/TimerDeadline.h"

namespace floater::platform::posix {

void TimerQueue::Start(backend::TimerClient& client, unsigned milliseconds) {
    const Clock::duration interval = std::chrono::milliseconds(milliseconds);
    const Clock::time_point due = Clock::now() + interval;
    // A known client is restarted in place, so it never has two entries.
    for (Entry& entry : entries_) {
        if (entry.client == &client) {
            entry.interval = interval;
            entry.due = due;
            return;
        }
    }
    entries_.push_back({&client, interval, due});
}

void TimerQueue::Stop(backend::TimerClient& client) {
    std::erase_if(entries_, [&client](const Entry& entry) { return entry.client == &client; });
}

std::optional<TimerQueue::Clock::time_point> TimerQueue::NextDue() const {
    // Stays empty without timers, which WaitForSocket takes as a wait without limit.
    std::optional<Clock::time_point> next;
    for (const Entry& entry : entries_) {
        if (!next || entry.due < *next) next = entry.due;
    }
    return next;
}

// By index, with the next deadline set before the tick: a handler may start or stop timers.
void TimerQueue::FireDue(Clock::time_point now) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (now < entry.due) continue;
        // OnTimer may move or erase entries, so `entry` must not be used after that call.
        entry.due = core::NextTimerDeadline(entry.due, now, entry.interval);
        entry.client->OnTimer();
    }
}

}  // namespace floater::platform::posix
