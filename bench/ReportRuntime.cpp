// The table's second and third sections: one tick, and the whole process.
#include "Format.h"
#include "Report.h"

namespace floater::bench {

namespace {

using Row = MarkdownTable::Row;

std::string TickTime(const ReportInput& input, const std::string& name) {
    const auto measured = input.results.Find(name);
    return measured ? TimeAndRatio(measured->nanoseconds, FloorNanoseconds(input.results, "24"))
                    : "not run";
}

std::string TickCounter(const ReportInput& input, const std::string& name,
                        const std::string& counter) {
    const auto measured = input.results.Find(name);
    return measured ? Fixed(measured->Counter(counter), 2) : "not run";
}

Row TickRow(const ReportInput& input, const std::string& label,
            std::string (*cell)(const ReportInput&, const std::string&, const std::string&),
            const std::string& counter) {
    return {label, cell(input, "tick/changed", counter), cell(input, "tick/same", counter)};
}

std::string TimeCell(const ReportInput& input, const std::string& name, const std::string&) {
    return TickTime(input, name);
}

std::string CpuTimeCell(const ReportInput& input, const std::string& name, const std::string&) {
    const auto measured = input.results.Find(name);
    return measured ? TimeAndRatio(measured->cpuNanoseconds, FloorNanoseconds(input.results, "24"))
                    : "not run";
}

std::string ServerCell(const ReportInput& input, const std::string& name,
                       const std::string& counter) {
    const auto measured = input.results.Find(name);
    return measured
               ? TimeAndRatio(measured->Counter(counter), FloorNanoseconds(input.results, "24"))
               : "not run";
}

std::string CpuCell(const ReportInput& input, const UsageOverWindow& usage, bool scheduler) {
    const PlayResult& play = *input.play;
    const double used = CoreFraction(usage, play.seconds, scheduler);
    const double floor = FloorCoreFraction(input.results);
    return floor > 0 ? Percent(used) + " (" + Times(used / floor) + ")" : Percent(used);
}

std::string SwitchesCell(const UsageOverWindow& usage, double seconds, bool voluntary) {
    const long before =
        voluntary ? usage.before.voluntarySwitches : usage.before.involuntarySwitches;
    const long after = voluntary ? usage.after.voluntarySwitches : usage.after.involuntarySwitches;
    return Fixed(PerSecond(before, after, seconds), 2) + " /s";
}

void AddCpuRows(const ReportInput& input, MarkdownTable& table) {
    const PlayResult& play = *input.play;
    const std::string floor = Percent(FloorCoreFraction(input.results));
    table.Add({"CPU time, user + system (/proc/<pid>/stat), of one core",
               CpuCell(input, play.program, false), CpuCell(input, play.server, false), floor});
    table.Add({"CPU time, run time of its threads (/proc/<pid>/task/*/schedstat), of one core",
               CpuCell(input, play.program, true), CpuCell(input, play.server, true), floor});
}

void AddMemoryAndWakeRows(const PlayResult& play, MarkdownTable& table) {
    table.Add({"peak resident memory (VmHWM)", MiB(play.program.after.peakResidentKiB),
               MiB(play.server.after.peakResidentKiB)});
    table.Add({"resident memory at the end (VmRSS)", MiB(play.program.after.residentKiB),
               MiB(play.server.after.residentKiB)});
    table.Add({"of it anonymous (RssAnon) / file-backed: executable and libraries (RssFile)",
               MiB(play.program.after.anonymousKiB) + " / " + MiB(play.program.after.fileKiB),
               MiB(play.server.after.anonymousKiB) + " / " + MiB(play.server.after.fileKiB)});
    table.Add({"proportional set size (Pss: shared pages divided among their users)",
               MiB(play.program.after.proportionalKiB), MiB(play.server.after.proportionalKiB)});
    table.Add({"wake-ups: voluntary context switches",
               SwitchesCell(play.program, play.seconds, true),
               SwitchesCell(play.server, play.seconds, true),
               Fixed(1.0 / kTickSeconds, 2) + " /s (one a tick)"});
    table.Add({"involuntary context switches", SwitchesCell(play.program, play.seconds, false),
               SwitchesCell(play.server, play.seconds, false)});
    table.Add({"threads", std::to_string(play.program.after.threads),
               std::to_string(play.server.after.threads)});
}

}  // namespace

void AddTickRows(const ReportInput& input, MarkdownTable& table) {
    table.Add({"**2. one tick against Xvfb (the demo frames, 24-bit)**", "**frame changed**",
               "**frame identical to the last**"});
    table.Add(TickRow(input, "time: events, read, decode, paint, shape, send, flush, XSync",
                      &TimeCell, ""));
    table.Add(TickRow(input, "of it the program's CPU time", &CpuTimeCell, ""));
    table.Add(
        TickRow(input, "the X server's CPU time for it (schedstat)", &ServerCell, "server_ns"));
    table.Add(TickRow(input, "X requests sent", &TickCounter, "requests"));
    table.Add(TickRow(input, "sleeps inside the tick (voluntary context switches)", &TickCounter,
                      "switches"));
    table.Add(TickRow(input, "operator new calls", &TickCounter, "news"));
    table.Add(TickRow(input, "malloc / calloc / realloc calls (Xlib and libc included)",
                      &TickCounter, "mallocs"));
}

void AddProcessRows(const ReportInput& input, MarkdownTable& table) {
    if (!input.play) {
        table.Add({"**3. the whole process**", "not run"});
        return;
    }
    const PlayResult& play = *input.play;
    table.Add({"**3. the whole process: build-bench/floater playing the demo for " +
                   Fixed(play.seconds, 1) + " s under Xvfb**",
               "**floater**", "**Xvfb, on its behalf**", "**floor: its work once a tick**"});
    AddCpuRows(input, table);
    AddMemoryAndWakeRows(play, table);
    if (!play.programStillRunning) table.Add({"the program ended early", play.programErrors});
}

}  // namespace floater::bench
