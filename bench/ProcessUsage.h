// The whole process: build-bench/floater plays each frame set on an Xvfb of its own, with
// no window manager, with openbox, and with openbox and xcompmgr, all cases at once; over a
// stretch of wall-clock time the CPU time, wake-ups and memory of the program, its X
// server, its manager and its compositor are read from /proc. Beside them, over the same
// stretch, the floor processes (floater_floor: one that only wakes each tick, one that also
// does the floor's work each tick) and an Xvfb without clients, so the machine's own cost of
// waking, reading and idling is measured rather than assumed. A case may play another
// executable than the program (floater_shape_floor: the shapes alone).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "xharness/WmKind.h"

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

// One case of the whole program: a frame set played under one window-manager setup.
struct PlayCase {
    std::string label;              // for the table
    std::filesystem::path playDir;  // holds gif/1.bmp ... gif/20.bmp
    xharness::WmKind wm = xharness::WmKind::NoWm;
    std::filesystem::path executable;  // what plays; empty: PlayOptions::executable
};

struct CaseUsage {
    UsageOverWindow program;
    UsageOverWindow server;      // its own Xvfb
    UsageOverWindow wm;          // openbox; zero without one
    UsageOverWindow compositor;  // xcompmgr; zero without one
    bool stillRunning = false;   // the program, its server, manager and compositor
    std::string errors;          // what the program wrote to stderr
};

// One run: every case and the floors at the same time, over the same stretch.
struct PlayRun {
    double seconds = 0;            // the wall-clock time between the two samples
    std::vector<CaseUsage> cases;  // in the order of PlayOptions::cases
    UsageOverWindow floorSleep;    // floater_floor sleep
    UsageOverWindow floorWork;     // floater_floor work
    UsageOverWindow idleServer;    // an Xvfb no client talks to
    bool floorsStillRunning = false;
};

struct PlayResult {
    std::vector<PlayCase> cases;
    std::vector<PlayRun> runs;
};

struct PlayOptions {
    std::filesystem::path executable;       // build-bench/floater
    std::filesystem::path floorExecutable;  // build-bench/floater_floor
    std::vector<PlayCase> cases;
    std::filesystem::path floorDir;  // where the floor process reads gif/N.bmp
    int runs = 3;
    std::chrono::milliseconds settle{2000};
    std::chrono::milliseconds measured{20000};
};

// Each run starts, for every case, an Xvfb, its window manager and compositor, and the
// program; beside them the floor processes and an idle Xvfb. It samples all after `settle`
// and again after `measured`, and stops all by pid.
PlayResult PlayAndMeasure(const PlayOptions& options);

}  // namespace floater::bench
