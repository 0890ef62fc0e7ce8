// The table's third section: what the program costs as a whole. build-bench/floater plays the
// demo frames on an Xvfb of its own, and over a stretch of wall-clock time its CPU time,
// its wake-ups and the X server's CPU time are read from /proc. Beside it, over the same
// stretch, the floor processes (floater_floor: one that only wakes each tick, one that also
// does the floor's work each tick) and an Xvfb without clients, so the machine's own cost of
// waking, reading and idling is measured rather than assumed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace floater::bench {

// What /proc says about a process at one moment.
struct ProcessSample {
    double cpuSeconds = 0;        // utime + stime, /proc/<pid>/stat (clock ticks)
    double scheduledSeconds = 0;  // run time of all its threads, /proc/<pid>/task/*/schedstat
    long voluntarySwitches = 0;   // /proc/<pid>/status: the sleeps it chose (its wake-ups)
    long involuntarySwitches = 0;
    long peakResidentKiB = 0;  // VmHWM
    long residentKiB = 0;      // VmRSS
    long anonymousKiB = 0;     // RssAnon: its own heap, stack and data
    long fileKiB = 0;          // RssFile: pages of the executable and the libraries mapped in
    long proportionalKiB = 0;  // Pss (smaps_rollup): shared pages divided among their users
    int threads = 0;
};

ProcessSample SampleProcess(pid_t pid);

struct UsageOverWindow {
    ProcessSample before;
    ProcessSample after;
};

struct PlayResult {
    double seconds = 0;  // the wall-clock time between the two samples
    UsageOverWindow program;
    UsageOverWindow server;
    UsageOverWindow floorSleep;  // floater_floor sleep
    UsageOverWindow floorWork;   // floater_floor work
    UsageOverWindow idleServer;  // an Xvfb no client talks to
    bool programStillRunning = false;
    bool floorsStillRunning = false;
    std::string programErrors;  // what it wrote to stderr
};

struct PlayOptions {
    std::filesystem::path executable;       // build-bench/floater
    std::filesystem::path floorExecutable;  // build-bench/floater_floor
    std::filesystem::path playDir;          // holds gif/1.bmp ... gif/20.bmp
    std::chrono::milliseconds settle{2000};
    std::chrono::milliseconds measured{20000};
};

// Starts an Xvfb, then the program in `playDir`, and beside them the floor processes (in
// `playDir` too) and an idle Xvfb; samples all after `settle` and again after `measured`;
// stops all by pid.
PlayResult PlayAndMeasure(const PlayOptions& options);

}  // namespace floater::bench
