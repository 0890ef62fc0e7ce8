// The timer's pace: on time it keeps its deadlines; late, it ticks once and goes on one
// interval from then, never catching up in a burst.
#include <gtest/gtest.h>

#include <string>

#include "core/TimerDeadline.h"

namespace {

using floater::core::NextTimerDeadline;
using floater::core::TimerClock;
using std::chrono::milliseconds;

struct DeadlineCase {
    const char* what;
    int ranAfterDue;  // ms
    int next;         // ms after the deadline that was due
};

// Interval 70 ms, deadline due at 0.
constexpr DeadlineCase kCases[] = {
    {"on time", 0, 70},
    {"a little late: the next keeps the pace", 30, 70},
    {"late by just under an interval", 69, 70},
    {"late by exactly an interval: no tick at once", 70, 140},
    {"late by over an interval: one interval from now", 71, 141},
    {"held up for ten intervals: one tick, then 70 ms", 700, 770},
    {"held up for a second", 1003, 1073},
};

TEST(TimerDeadline, LateTimersDoNotCatchUp) {
    const TimerClock::time_point due = TimerClock::time_point() + std::chrono::hours(1);
    for (const DeadlineCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const TimerClock::time_point next =
            NextTimerDeadline(due, due + milliseconds(c.ranAfterDue), milliseconds(70));
        EXPECT_EQ(next - due, milliseconds(c.next));
    }
}

}  // namespace
