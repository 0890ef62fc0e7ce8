/*
 * Drives the program's own form by hand, one tick per benchmark iteration, and counts what each
 * tick costs the program and the X server. StartProgramWindow must run before the benchmarks do,
 * because the ticks use the global Application and Form1 that it sets up.
 */
#include "TickBenchmarks.h"

#include <X11/Xlib.h>
#include <sys/resource.h>

#include <cstdlib>

#include "BenchSettings.h"
#include "ProcessUsage.h"
#include "platform/Application.h"
#include "platform/x11/Connection.h"
#include "platform/x11/X11Backend.h"
#include "ui/Unit1.h"

namespace floater::bench {

namespace {

using platform::Application;

// Two rounds of the demo frames, so that first-time work is done before anything is counted.
constexpr int kWarmUpTicks = 2 * kDemoFrames;

Display* ProgramDisplay() { return platform::x11::ConnectionOf(Application.Backend()).Raw(); }

// One pass of the application's loop once the timer is due, up to its wait: the events
// that came, the timer's handler, the paint, and the flush before it would sleep.
void Tick() {
    platform::x11::ConnectionOf(Application.Backend()).DispatchPending();
    Form1->Timer1Timer(Form1);
    Form1->PaintIfInvalid();
    platform::x11::ConnectionOf(Application.Backend()).Flush();
}

long VoluntarySwitches() {
    // RUSAGE_THREAD counts the calling thread alone, so other threads' sleeps don't show up.
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// The library divides the total by the iterations: 300 requests in 100 ticks are reported as 3.
void AddAverage(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

void Ticks(benchmark::State& state, const std::filesystem::path& playDir, pid_t serverPid) {
    EnterDirectory(playDir);
    Display* display = ProgramDisplay();
    for (int i = 0; i < kWarmUpTicks; ++i) Tick();
    // Lets the server finish the warm-up's requests before its CPU time is first read.
    XSync(display, False);
    AllocationMeter meter;
    unsigned long requests = 0;
    long switches = 0;
    const double serverBefore = SampleProcess(serverPid).scheduledSeconds;
    for (auto _ : state) {
        // This is the serial number the next request will get, so the difference across a tick is
        // the number of requests issued.
        const unsigned long requestsBefore = XNextRequest(display);
        const long switchesBefore = VoluntarySwitches();
        meter.Start();
        Tick();
        meter.Stop();
        switches += VoluntarySwitches() - switchesBefore;
        requests += XNextRequest(display) - requestsBefore;
        // Comes after the counters are read, so its own request and wait aren't counted.
        XSync(display, False);
    }
    const double serverSeconds = SampleProcess(serverPid).scheduledSeconds - serverBefore;
    meter.Report(state);
    AddAverage(state, "requests", static_cast<double>(requests));
    AddAverage(state, "switches", static_cast<double>(switches));
    AddAverage(state, "server_ns", serverSeconds * 1e9);
}

}  // namespace

void StartProgramWindow(const std::string& displayName) {
    ::setenv("DISPLAY", displayName.c_str(), 1);
    Application.Initialize();
    Application.CreateForm(Form1);
    Form1->Show();
    // Waits until the server has handled the requests that create and show the window.
    XSync(ProgramDisplay(), False);
}

void RegisterTickBenchmarks(const Workspace& workspace, pid_t serverPid) {
    Register("tick/changed", [&workspace, serverPid](benchmark::State& s) {
        Ticks(s, workspace.Changing(), serverPid);
    });
    Register("tick/same", [&workspace, serverPid](benchmark::State& s) {
        Ticks(s, workspace.Still(), serverPid);
    });
}

}  // namespace floater::bench
