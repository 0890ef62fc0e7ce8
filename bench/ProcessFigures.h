// The whole process's figures as the tables give them: each the median over the runs, each
// share of a core from the run time of the process's threads (schedstat, nanoseconds),
// which is finer than /proc/<pid>/stat's 10 ms ticks.
#pragma once

#include <cstddef>

#include "ProcessUsage.h"

namespace floater::bench {

struct ProcessFigures {
    double core = 0;     // share of one core
    double ratio = 0;    // to the floor process doing the floor's work, in the same run
    double peakKiB = 0;  // VmHWM
    double anonymousKiB = 0;
    double fileKiB = 0;
    double proportionalKiB = 0;
    double wakeUps = 0;  // voluntary context switches per second
    double involuntary = 0;
    double threads = 0;
};

struct CaseFigures {
    ProcessFigures program;
    double server = 0;      // share of one core
    double wm = 0;          // 0 without a manager
    double compositor = 0;  // 0 without a compositor
};

[[nodiscard]] CaseFigures MedianCase(const PlayResult& play, std::size_t index);
[[nodiscard]] ProcessFigures MedianFloorSleep(const PlayResult& play);
[[nodiscard]] ProcessFigures MedianFloorWork(const PlayResult& play);
[[nodiscard]] double MedianIdleServer(const PlayResult& play);

}  // namespace floater::bench
