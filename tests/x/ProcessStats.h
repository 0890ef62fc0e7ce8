// What /proc tells of a running process: how many files it holds open, how much memory it
// keeps resident and how often it has slept.
#pragma once

#include <sys/types.h>

#include <optional>

namespace floater::xtest {

// Entries of /proc/<pid>/fd; nullopt once the process is gone.
std::optional<int> openFdCount(pid_t pid);
// VmRSS of /proc/<pid>/status in KiB; nullopt once the process is gone.
std::optional<long> residentKiB(pid_t pid);
// How often the process has gone to sleep of its own accord: once for each wait of its loop.
std::optional<long> voluntarySwitches(pid_t pid);

// Whether `pid` has ended: gone, or a zombie its parent has not yet reaped.
bool hasEnded(pid_t pid);

}  // namespace floater::xtest
