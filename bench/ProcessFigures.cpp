/*
 * Reduces the samples of several runs to one figure per quantity. Each run is first turned into a
 * number, such as a share of a core, a rate or a size, and the median of those numbers is taken. A
 * small function picks which process of a run is meant, so the program and the floor processes go
 * through the same calculation.
 */
#include "ProcessFigures.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace floater::bench {

namespace {

// Takes a copy because it sorts. An even count averages the middle two: 1, 2, 3, 10 gives 2.5. No
// values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MedianOverRuns(const PlayResult& play, const std::function<double(const PlayRun&)>& of) {
    std::vector<double> values;
    for (const PlayRun& run : play.runs) values.push_back(of(run));
    return Median(values);
}

// Half a second of run time over 20 seconds is 0.025. The run time is summed over threads, so a
// process busy on several cores can exceed 1.
double Core(const UsageOverWindow& usage, double seconds) {
    const double used = usage.after.scheduledSeconds - usage.before.scheduledSeconds;
    return seconds > 0 ? used / seconds : 0.0;
}

double Rate(long before, long after, double seconds) {
    return seconds > 0 ? static_cast<double>(after - before) / seconds : 0.0;
}

using Pick = std::function<const UsageOverWindow&(const PlayRun&)>;

// Each figure has its own median, so two figures of one result may come from different runs.
ProcessFigures Figures(const PlayResult& play, const Pick& pick) {
    const auto median = [&](const std::function<double(const UsageOverWindow&, double)>& of) {
        return MedianOverRuns(play, [&](const PlayRun& run) { return of(pick(run), run.seconds); });
    };
    ProcessFigures f;
    f.core = median([](const UsageOverWindow& u, double s) { return Core(u, s); });
    // The division is done inside each run and the median taken afterwards, so conditions that
    // slowed one run affect both sides of its ratio. A run whose floor used no time counts as 0.
    f.ratio = MedianOverRuns(play, [&](const PlayRun& run) {
        const double floor = Core(run.floorWork, run.seconds);
        return floor > 0 ? Core(pick(run), run.seconds) / floor : 0.0;
    });
    // Memory sizes and the thread count are states, not totals, so the second sample alone is
    // used.
    f.peakKiB = median([](const UsageOverWindow& u, double) {
        return static_cast<double>(u.after.peakResidentKiB);
    });
    f.anonymousKiB = median(
        [](const UsageOverWindow& u, double) { return static_cast<double>(u.after.anonymousKiB); });
    f.fileKiB = median(
        [](const UsageOverWindow& u, double) { return static_cast<double>(u.after.fileKiB); });
    f.proportionalKiB = median([](const UsageOverWindow& u, double) {
        return static_cast<double>(u.after.proportionalKiB);
    });
    f.wakeUps = median([](const UsageOverWindow& u, double s) {
        return Rate(u.before.voluntarySwitches, u.after.voluntarySwitches, s);
    });
    f.involuntary = median([](const UsageOverWindow& u, double s) {
        return Rate(u.before.involuntarySwitches, u.after.involuntarySwitches, s);
    });
    f.threads = median(
        [](const UsageOverWindow& u, double) { return static_cast<double>(u.after.threads); });
    return f;
}

}  // namespace

CaseFigures MedianCase(const PlayResult& play, std::size_t index) {
    // The member pointer chooses the helper process. One that was not there has zeros in both
    // samples, so its share is 0.
    const auto core = [&](UsageOverWindow CaseUsage::*usage) {
        return MedianOverRuns(play, [&](const PlayRun& run) {
            return Core(run.cases.at(index).*usage, run.seconds);
        });
    };
    CaseFigures figures;
    // The reference return type must be spelled out: a deduced one would return a copy, and `Pick`
    // would then hand on a reference to a dead temporary. An index out of range throws from at().
    figures.program = Figures(play, [index](const PlayRun& run) -> const UsageOverWindow& {
        return run.cases.at(index).program;
    });
    figures.server = core(&CaseUsage::server);
    figures.wm = core(&CaseUsage::wm);
    figures.compositor = core(&CaseUsage::compositor);
    return figures;
}

ProcessFigures MedianFloorSleep(const PlayResult& play) {
    return Figures(play,
                   [](const PlayRun& run) -> const UsageOverWindow& { return run.floorSleep; });
}

ProcessFigures MedianFloorWork(const PlayResult& play) {
    return Figures(play,
                   [](const PlayRun& run) -> const UsageOverWindow& { return run.floorWork; });
}

double MedianIdleServer(const PlayResult& play) {
    return MedianOverRuns(play,
                          [](const PlayRun& run) { return Core(run.idleServer, run.seconds); });
}

}  // namespace floater::bench
