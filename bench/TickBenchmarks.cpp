#include "TickBenchmarks.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "BenchSettings.h"
#include "ProcessUsage.h"
#include "platform/Application.h"
#include "platform/x11/Connection.h"
#include "ui/Unit1.h"

namespace floater::bench {

namespace {

using platform::Application;

constexpr int kWarmUpTicks = 2 * kDemoFrames;

Display* ProgramDisplay() { return Application.Connection().Raw(); }

// As the frame timer fires it, and as the loop then paints and dispatches.
void Tick() {
    Form1->Timer1Timer(Form1);
    Form1->PaintIfInvalid();
    Application.Connection().DispatchPending();
}

void Ticks(benchmark::State& state, const std::filesystem::path& playDir, pid_t serverPid) {
    EnterDirectory(playDir);
    Display* display = ProgramDisplay();
    for (int i = 0; i < kWarmUpTicks; ++i) Tick();
    XSync(display, False);
    AllocationMeter meter;
    unsigned long requests = 0;
    const double serverBefore = SampleProcess(serverPid).scheduledSeconds;
    for (auto _ : state) {
        const unsigned long before = XNextRequest(display);
        meter.Start();
        Tick();
        meter.Stop();
        requests += XNextRequest(display) - before;
        XSync(display, False);
    }
    const double serverSeconds = SampleProcess(serverPid).scheduledSeconds - serverBefore;
    meter.Report(state);
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
    state.counters["server_ns"] =
        benchmark::Counter(serverSeconds * 1e9, benchmark::Counter::kAvgIterations);
}

}  // namespace

void StartProgramWindow(const std::string& displayName) {
    ::setenv("DISPLAY", displayName.c_str(), 1);
    Application.Initialize();
    Application.CreateForm(Form1);
    Form1->Show();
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
