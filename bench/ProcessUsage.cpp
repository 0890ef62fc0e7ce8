#include "ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "xharness/Process.h"
#include "xharness/TempDir.h"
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
    if (stat.find(')') == std::string::npos) return 0;  // the process is gone
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) fields >> field;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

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
    const auto at = status.find("\n" + name + ":");
    if (at == std::string::npos) return 0;
    return std::stol(status.substr(at + name.size() + 2));
}

}  // namespace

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

PlayResult PlayAndMeasure(const PlayOptions& options) {
    const xharness::TempDir logs("floater-bench-play");
    xharness::XServer server(1280, 1024, logs.path());
    xharness::XServer idleServer(1280, 1024, logs.path());
    xharness::Process program(xharness::ProcessOptions{.argv = {options.executable.string()},
                                                       .workDir = options.playDir,
                                                       .env = {{"DISPLAY", server.displayName()}},
                                                       .logDir = logs.path()});
    const auto floor = [&](const char* mode) {
        return xharness::Process(
            xharness::ProcessOptions{.argv = {options.floorExecutable.string(), mode},
                                     .workDir = options.playDir,
                                     .logDir = logs.path()});
    };
    xharness::Process floorSleep = floor("sleep");
    xharness::Process floorWork = floor("work");
    std::this_thread::sleep_for(options.settle);

    PlayResult result;
    const auto sampleAll = [&](ProcessSample UsageOverWindow::*when) {
        (result.program.*when) = SampleProcess(program.pid());
        (result.server.*when) = SampleProcess(server.process().pid());
        (result.floorSleep.*when) = SampleProcess(floorSleep.pid());
        (result.floorWork.*when) = SampleProcess(floorWork.pid());
        (result.idleServer.*when) = SampleProcess(idleServer.process().pid());
    };
    const auto start = std::chrono::steady_clock::now();
    sampleAll(&UsageOverWindow::before);
    std::this_thread::sleep_for(options.measured);
    sampleAll(&UsageOverWindow::after);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    result.programStillRunning = program.running();
    result.floorsStillRunning = floorSleep.running() && floorWork.running();
    program.stop();
    floorSleep.stop();
    floorWork.stop();
    result.programErrors = program.readStderr() + floorWork.readStderr();
    return result;
}

}  // namespace floater::bench
