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

// The columns of the third section, each a process measured over the same stretch.
struct Column {
    const char* heading;
    UsageOverWindow PlayResult::*usage;
};

constexpr Column kColumns[] = {
    {"**floater**", &PlayResult::program},
    {"**Xvfb, on its behalf**", &PlayResult::server},
    {"**floor process: wakes each tick, nothing else**", &PlayResult::floorSleep},
    {"**floor process: the floor's work each tick**", &PlayResult::floorWork},
    {"**Xvfb with no client**", &PlayResult::idleServer},
};

template <class Cell>
Row ColumnsRow(const std::string& label, const PlayResult& play, Cell cell) {
    Row row{label};
    for (const Column& column : kColumns) row.push_back(cell(play.*column.usage));
    return row;
}

// floater's share of a core carries its ratio to the floor process doing the floor's work.
Row CpuRow(const std::string& label, const PlayResult& play, bool scheduler) {
    const double floor = CoreFraction(play.floorWork, play.seconds, scheduler);
    Row row = ColumnsRow(label, play, [&](const UsageOverWindow& usage) {
        return Percent(CoreFraction(usage, play.seconds, scheduler));
    });
    if (floor > 0) {
        row[1] += " (" + Times(CoreFraction(play.program, play.seconds, scheduler) / floor) +
                  " the floor process)";
    }
    return row;
}

std::string SwitchesCell(const UsageOverWindow& usage, double seconds, bool voluntary) {
    const long before =
        voluntary ? usage.before.voluntarySwitches : usage.before.involuntarySwitches;
    const long after = voluntary ? usage.after.voluntarySwitches : usage.after.involuntarySwitches;
    return Fixed(PerSecond(before, after, seconds), 2) + " /s";
}

void AddCpuRows(const ReportInput& input, MarkdownTable& table) {
    const PlayResult& play = *input.play;
    table.Add(CpuRow("CPU time, user + system (/proc/<pid>/stat), of one core", play, false));
    table.Add(
        CpuRow("CPU time, run time of its threads (/proc/<pid>/task/*/schedstat), of one core",
               play, true));
    table.Add({"the floor's work as fast as section 1 times it, once a tick", "", "", "",
               Percent(FloorCoreFraction(input.results))});
}

void AddMemoryAndWakeRows(const PlayResult& play, MarkdownTable& table) {
    table.Add(ColumnsRow("peak resident memory (VmHWM)", play,
                         [](const UsageOverWindow& u) { return MiB(u.after.peakResidentKiB); }));
    table.Add(ColumnsRow("resident memory at the end (VmRSS)", play,
                         [](const UsageOverWindow& u) { return MiB(u.after.residentKiB); }));
    table.Add(
        ColumnsRow("of it anonymous (RssAnon) / file-backed: executable and libraries (RssFile)",
                   play, [](const UsageOverWindow& u) {
                       return MiB(u.after.anonymousKiB) + " / " + MiB(u.after.fileKiB);
                   }));
    table.Add(ColumnsRow("proportional set size (Pss: shared pages divided among their users)",
                         play,
                         [](const UsageOverWindow& u) { return MiB(u.after.proportionalKiB); }));
    table.Add(ColumnsRow(
        "wake-ups: voluntary context switches (one a tick: " + Fixed(1.0 / kTickSeconds, 2) +
            " /s)",
        play, [&](const UsageOverWindow& u) { return SwitchesCell(u, play.seconds, true); }));
    table.Add(ColumnsRow("involuntary context switches", play, [&](const UsageOverWindow& u) {
        return SwitchesCell(u, play.seconds, false);
    }));
    table.Add(ColumnsRow("threads", play,
                         [](const UsageOverWindow& u) { return std::to_string(u.after.threads); }));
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
    Row heading{"**3. the whole process: build-bench/floater playing the demo for " +
                Fixed(play.seconds, 1) + " s under Xvfb**"};
    for (const Column& column : kColumns) heading.emplace_back(column.heading);
    table.Add(heading);
    AddCpuRows(input, table);
    AddMemoryAndWakeRows(play, table);
    if (!play.programStillRunning || !play.floorsStillRunning) {
        table.Add({"a process ended early", play.programErrors});
    }
}

}  // namespace floater::bench
