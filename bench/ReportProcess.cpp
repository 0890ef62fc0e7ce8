// The whole-process table: one row per case (frame set and window-manager setup), then the
// floor processes and the idle Xvfb measured beside them.
#include "Format.h"
#include "ProcessFigures.h"
#include "Report.h"

namespace floater::bench {

namespace {

using Row = MarkdownTable::Row;

// The dash marks a process that the case doesn't run, so that an absent window manager isn't read
// as one that used 0.00 %.
std::string CoreOrDash(double core, bool present) { return present ? Percent(core) : "—"; }

// Appends the five resource columns that case rows and floor rows share. The caller must pass
// exactly six leading cells, since RenderProcessTable's header puts the peak resident column
// seventh and nothing here checks the count.
Row ProcessCells(Row row, const ProcessFigures& f) {
    // The cast drops any fraction of a KiB that a median may have, so 2050.5 goes on as 2050.
    row.push_back(MiB(static_cast<long>(f.peakKiB)));
    row.push_back(MiB(static_cast<long>(f.anonymousKiB)) + " / " +
                  MiB(static_cast<long>(f.fileKiB)));
    row.push_back(MiB(static_cast<long>(f.proportionalKiB)));
    row.push_back(Fixed(f.wakeUps, 2) + " /s");
    row.push_back(Fixed(f.involuntary, 2) + " /s");
    return row;
}

Row CaseRow(const PlayResult& play, std::size_t index) {
    const PlayCase& playCase = play.cases.at(index);
    const CaseFigures f = MedianCase(play, index);
    const bool wm = playCase.wm != xharness::WmKind::NoWm;
    const bool compositor = playCase.wm == xharness::WmKind::OpenboxWithCompositor;
    return ProcessCells(
        {playCase.label, Percent(f.program.core), Times(f.program.ratio), Percent(f.server),
         CoreOrDash(f.wm, wm), CoreOrDash(f.compositor, compositor)},
        f.program);
}

// The three blank cells hold the places of the Xvfb, window manager and compositor columns;
// without them the memory figures would land under the wrong headings.
Row FloorRow(const std::string& label, const ProcessFigures& f) {
    return ProcessCells({label, Percent(f.core), Times(f.ratio), "", "", ""}, f);
}

// Gives one line for each case that failed in a run, and one for each run that lost a floor
// process; the result is empty when nothing went wrong. Runs are numbered from 1 in the text. A
// run's cases must stand in the same order as play.cases, because the label is looked up by the
// same index.
std::string Problems(const PlayResult& play) {
    std::string problems;
    for (std::size_t r = 0; r < play.runs.size(); ++r) {
        const PlayRun& run = play.runs[r];
        for (std::size_t i = 0; i < run.cases.size(); ++i) {
            // A case is passed over only if its processes lasted and it left no error text; if
            // both went wrong, the one line carries both.
            if (run.cases[i].stillRunning && run.cases[i].errors.empty()) continue;
            problems += "run " + std::to_string(r + 1) + ", " + play.cases[i].label +
                        (run.cases[i].stillRunning ? "" : ": a process ended early") +
                        (run.cases[i].errors.empty() ? "" : ": " + run.cases[i].errors) + "\n";
        }
        if (!run.floorsStillRunning) {
            problems += "run " + std::to_string(r + 1) + ": a floor process ended early\n";
        }
    }
    return problems;
}

}  // namespace

std::string WmLabel(xharness::WmKind wm) {
    switch (wm) {
        case xharness::WmKind::NoWm:
            return "no WM";
        case xharness::WmKind::Openbox:
            return "openbox";
        case xharness::WmKind::OpenboxWithCompositor:
            return "openbox + xcompmgr";
        case xharness::WmKind::OpenboxWithPicom:
            return "openbox + picom";
        case xharness::WmKind::Awesome:
            return "awesome";
        case xharness::WmKind::Fvwm3:
            return "fvwm3";
        case xharness::WmKind::I3:
            return "i3";
        case xharness::WmKind::Metacity:
            return "metacity";
        case xharness::WmKind::Herbstluftwm:
            return "herbstluftwm";
        case xharness::WmKind::Icewm:
            return "icewm";
        case xharness::WmKind::Mutter:
            return "mutter";
    }
    // Reached by a value that matches no case above. With no default label, a compiler's switch
    // warnings can still point out an enumerator that was left out.
    return "?";
}

std::string RenderProcessTable(const ReportInput& input) {
    // The check for empty runs also protects the call of front() below, which is undefined on an
    // empty vector.
    if (!input.play || input.play->runs.empty()) return "whole process: not run\n";
    const PlayResult& play = *input.play;
    // The first run's length stands for all of them in the heading.
    const double seconds = play.runs.front().seconds;
    MarkdownTable table({"**3. the whole process, " + std::to_string(play.runs.size()) +
                             " runs of " + Fixed(seconds, 1) +
                             " s, every case at once; medians; share of one core from "
                             "schedstat**",
                         "**floater**", "**×floor process**", "**its Xvfb**", "**window manager**",
                         "**compositor**", "**peak resident (VmHWM)**", "**RssAnon / RssFile**",
                         "**Pss**", "**wake-ups**", "**involuntary switches**"});
    for (std::size_t i = 0; i < play.cases.size(); ++i) table.Add(CaseRow(play, i));
    table.Add(FloorRow("floor process: wakes each tick, nothing else", MedianFloorSleep(play)));
    table.Add(FloorRow("floor process: open, read, close the frame, copy its pixels, each tick",
                       MedianFloorWork(play)));
    // This figure comes from the benchmark results, not from a measured process, so the row stops
    // after the share of a core.
    table.Add({"the floor's work as fast as section 1 times it, once a tick",
               Percent(FloorCoreFraction(input.results))});
    table.Add({"Xvfb with no client", "", "", Percent(MedianIdleServer(play))});
    std::string text = table.Render();
    // Problems go below the table and remove nothing from it: a case that ended early still has
    // its row.
    const std::string problems = Problems(play);
    if (!problems.empty()) text += "\n" + problems;
    return text;
}

}  // namespace floater::bench
