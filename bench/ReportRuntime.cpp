// The table's second section: one tick against Xvfb.
#include "Format.h"
#include "Report.h"

namespace floater::bench {

namespace {

using Row = MarkdownTable::Row;

// Both tick columns are divided by the 24-bit floor, so their ratios can be compared with each
// other.
std::string TickTime(const ReportInput& input, const std::string& name) {
    const auto measured = input.results.Find(name);
    return measured ? TimeAndRatio(measured->nanoseconds, FloorNanoseconds(input.results, "24"))
                    : "not run";
}

// The counters are averages per tick, hence the two decimals: one allocation in 20 ticks shows as
// 0.05, not as 0.
std::string TickCounter(const ReportInput& input, const std::string& name,
                        const std::string& counter) {
    const auto measured = input.results.Find(name);
    return measured ? Fixed(measured->Counter(counter), 2) : "not run";
}

// Fills both columns through the same cell function, changed frames first as in the section's
// heading row. A new kind of row needs only a function with this signature.
Row TickRow(const ReportInput& input, const std::string& label,
            std::string (*cell)(const ReportInput&, const std::string&, const std::string&),
            const std::string& counter) {
    return {label, cell(input, "tick/changed", counter), cell(input, "tick/same", counter)};
}

// The unnamed parameter is there to fit TickRow's function pointer; the caller passes an empty
// counter name.
std::string TimeCell(const ReportInput& input, const std::string& name, const std::string&) {
    return TickTime(input, name);
}

// Uses the same divisor as TickTime, so this row's ratio reads as a part of the ratio in the row
// above it.
std::string CpuTimeCell(const ReportInput& input, const std::string& name, const std::string&) {
    const auto measured = input.results.Find(name);
    return measured ? TimeAndRatio(measured->cpuNanoseconds, FloorNanoseconds(input.results, "24"))
                    : "not run";
}

// Unlike TickCounter, this takes the counter's value as nanoseconds, so it can be shown as a time
// with its ratio to the floor.
std::string ServerCell(const ReportInput& input, const std::string& name,
                       const std::string& counter) {
    const auto measured = input.results.Find(name);
    return measured
               ? TimeAndRatio(measured->Counter(counter), FloorNanoseconds(input.results, "24"))
               : "not run";
}

}  // namespace

// The section's heading is an ordinary row, because all sections but the process table share one
// table; its cells name the columns for the rows below.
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

}  // namespace floater::bench
