/*
 * Runs the cases with their X servers and window managers, next to floor processes and an idle
 * server, and reads their use of the machine from /proc. A run starts everything, waits for it to
 * settle, samples all processes, sleeps, samples them again in the same order, and only then
 * checks what is still alive and stops it. Samples hold running totals, so the reader of the
 * results subtracts `before` from `after`. A pointer to member tells the sampling code which of
 * the two to fill.
 */
#include "ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "xharness/Process.h"
#include "xharness/TempDir.h"
#include "xharness/WindowManager.h"
#include "xharness/XServer.h"

namespace floater::bench {

namespace {

namespace fs = std::filesystem;

std::string ProcPath(pid_t pid, const std::string& leaf) {
    return "/proc/" + std::to_string(pid) + "/" + leaf;
}

// Fields 14 and 15 of /proc/<pid>/stat, counted after the command name's closing bracket.
double CpuSeconds(pid_t pid) {
    const std::string stat = xharness::readFile(ProcPath(pid, "stat"));
    // The last bracket is searched for below because a command name may itself contain brackets.
    if (stat.find(')') == std::string::npos) return 0;  // the process is gone
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // The text starts at field 3, so eleven fields are skipped and the next read is field 14. The
    // sum is in clock ticks: at 100 per second, 250 ticks are 2.5 seconds.
    for (int i = 3; i < 14; ++i) fields >> field;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Adds up the first number of each thread's schedstat. A task directory that cannot be opened
// gives 0 through the error code, and a thread that ends before its file is opened adds 0.
double ScheduledSeconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator(ProcPath(pid, "task"), error)) {
        std::ifstream in(task.path() / "schedstat");
        long long nanoseconds = 0;
        in >> nanoseconds;
        total += static_cast<double>(nanoseconds) * 1e-9;
    }
    return total;
}

long StatusField(const std::string& status, const std::string& name) {
    // The newline in front ties the match to the start of a line; without it
    // "voluntary_ctxt_switches" would also be found inside "nonvoluntary_ctxt_switches". The colon
    // likewise keeps "Pss" from matching longer names that begin with it.
    const auto at = status.find("\n" + name + ":");
    if (at == std::string::npos) return 0;
    // The 2 covers the newline and the colon. stol skips the blanks before the number and stops at
    // the unit after it.
    return std::stol(status.substr(at + name.size() + 2));
}

}  // namespace

// The fields taken from `status` share one read of the file. The CPU times and Pss come from
// separate reads, so they belong to slightly later moments.
ProcessSample SampleProcess(pid_t pid) {
    const std::string status = xharness::readFile(ProcPath(pid, "status"));
    ProcessSample sample;
    sample.cpuSeconds = CpuSeconds(pid);
    sample.scheduledSeconds = ScheduledSeconds(pid);
    sample.voluntarySwitches = StatusField(status, "voluntary_ctxt_switches");
    sample.involuntarySwitches = StatusField(status, "nonvoluntary_ctxt_switches");
    sample.peakResidentKiB = StatusField(status, "VmHWM");
    sample.residentKiB = StatusField(status, "VmRSS");
    sample.anonymousKiB = StatusField(status, "RssAnon");
    sample.fileKiB = StatusField(status, "RssFile");
    sample.proportionalKiB = StatusField(xharness::readFile(ProcPath(pid, "smaps_rollup")), "Pss");
    sample.threads = static_cast<int>(StatusField(status, "Threads"));
    return sample;
}

namespace {

// Running and not a zombie: the third field of /proc/<pid>/stat.
bool Alive(pid_t pid) {
    const std::string stat = xharness::readFile(ProcPath(pid, "stat"));
    const auto bracket = stat.rfind(')');
    // A zombie still has its stat file, so finding the file is not enough and the state letter has
    // to be looked at.
    return bracket != std::string::npos && bracket + 2 < stat.size() && stat[bracket + 2] != 'Z';
}

// One case while it runs: its X server, window manager (with compositor) and the program.
class LiveCase {
  public:
    LiveCase(const PlayCase& playCase, const PlayOptions& options, const fs::path& logs)
        : server_(1280, 1024, logs),
          wm_(playCase.wm, server_.displayName(), WorkDir(logs, server_)),
          program_(xharness::ProcessOptions{.argv = {Executable(playCase, options).string()},
                                            .workDir = playCase.playDir,
                                            .env = {{"DISPLAY", server_.displayName()}},
                                            .logDir = WorkDir(logs, server_)}) {}

    // The first helper is taken as the manager and the last of several as the compositor. Without
    // them their samples keep their zeros, which the figures later show as 0.
    void Sample(ProcessSample UsageOverWindow::*when, CaseUsage& usage) {
        usage.program.*when = SampleProcess(program_.pid());
        usage.server.*when = SampleProcess(server_.process().pid());
        const std::vector<const xharness::Process*> helpers = wm_.processes();
        if (!helpers.empty()) usage.wm.*when = SampleProcess(helpers.front()->pid());
        if (helpers.size() > 1) usage.compositor.*when = SampleProcess(helpers.back()->pid());
    }

    // The order matters: what is running is noted before the program is stopped, since afterwards
    // it would count as dead, and stderr is read after the stop so that its last output is
    // included.
    void Finish(CaseUsage& usage) {
        usage.stillRunning = program_.running() && server_.process().running();
        for (const xharness::Process* helper : wm_.processes()) {
            usage.stillRunning = usage.stillRunning && Alive(helper->pid());
        }
        program_.stop();
        usage.errors = program_.readStderr();
    }

  private:
    static const fs::path& Executable(const PlayCase& playCase, const PlayOptions& options) {
        return playCase.executable.empty() ? options.executable : playCase.executable;
    }

    static fs::path WorkDir(const fs::path& logs, const xharness::XServer& server) {
        // Drops the colon of the display name, so ":7" gives "display7" and the cases keep
        // separate directories under one log directory.
        fs::path dir = logs / ("display" + server.displayName().substr(1));
        fs::create_directories(dir);
        return dir;
    }

    // Members are built in this order, and the two below need the server's display name, so the
    // server must stay first. Destruction goes the other way, with the server last.
    xharness::XServer server_;
    xharness::WindowManager wm_;
    xharness::Process program_;
};

PlayRun PlayOnce(const PlayOptions& options) {
    // Declared first so that it is destroyed last, after the processes that were given paths
    // inside it.
    const xharness::TempDir logs("floater-bench-play");
    std::vector<std::unique_ptr<LiveCase>> live;
    for (const PlayCase& playCase : options.cases) {
        live.push_back(std::make_unique<LiveCase>(playCase, options, logs.path()));
    }
    xharness::XServer idleServer(1280, 1024, logs.path());
    const auto floor = [&](const char* mode) {
        return xharness::Process(
            xharness::ProcessOptions{.argv = {options.floorExecutable.string(), mode},
                                     .workDir = options.floorDir,
                                     .logDir = logs.path(),
                                     .name = std::string("floor-") + mode});
    };
    xharness::Process floorSleep = floor("sleep");
    xharness::Process floorWork = floor("work");
    // Keeps start-up work out of the measured stretch.
    std::this_thread::sleep_for(options.settle);

    PlayRun run;
    // The sampling below writes by index, so the cases need their places first.
    run.cases.resize(live.size());
    const auto sampleAll = [&](ProcessSample UsageOverWindow::*when) {
        for (std::size_t i = 0; i < live.size(); ++i) live[i]->Sample(when, run.cases[i]);
        run.floorSleep.*when = SampleProcess(floorSleep.pid());
        run.floorWork.*when = SampleProcess(floorWork.pid());
        run.idleServer.*when = SampleProcess(idleServer.process().pid());
    };
    const auto start = std::chrono::steady_clock::now();
    sampleAll(&UsageOverWindow::before);
    std::this_thread::sleep_for(options.measured);
    sampleAll(&UsageOverWindow::after);
    // The elapsed time is read from the clock, not taken from `options.measured`, because a sleep
    // can overshoot and reading /proc takes time too.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Has to be asked before the stops below, or it would be false in every run.
    run.floorsStillRunning = floorSleep.running() && floorWork.running();
    for (std::size_t i = 0; i < live.size(); ++i) live[i]->Finish(run.cases[i]);
    floorSleep.stop();
    floorWork.stop();
    return run;
}

}  // namespace

PlayResult PlayAndMeasure(const PlayOptions& options) {
    PlayResult result{options.cases, {}};
    // Runs follow one another, each with newly started processes, so no running total carries
    // over.
    for (int i = 0; i < options.runs; ++i) result.runs.push_back(PlayOnce(options));
    return result;
}

}  // namespace floater::bench
