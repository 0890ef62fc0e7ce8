/*
 * Turns the runs that Google Benchmark reports into one Measurement per benchmark name, with times
 * in nanoseconds. Failed runs go into a separate error text instead. The report code looks results
 * up by name afterwards, and a name without a result comes back as nullopt.
 */
#include "Results.h"

#include <iostream>
#include <limits>

namespace floater::bench {

namespace {

// The multiplier is the number of units in a second, so 2.5 us becomes 2.5 * 1e9 / 1e6 = 2500 ns.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run, double perIteration) {
    return perIteration * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

double Measurement::Counter(const std::string& name) const {
    const auto found = counters.find(name);
    return found == counters.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
}

bool ResultCollector::ReportContext(const Context& /*context*/) { return true; }

void ResultCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_ += name + ": " + run.error_message + "\n";
            continue;
        }
        // A benchmark run once has no median, so its only run counts; with repetitions, only the
        // median aggregate is kept.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!single && run.aggregate_name != "median") continue;
        Measurement& m = results_[name];
        m.nanoseconds = Nanoseconds(run, run.GetAdjustedRealTime());
        m.cpuNanoseconds = Nanoseconds(run, run.GetAdjustedCPUTime());
        for (const auto& [counter, value] : run.counters) m.counters[counter] = value.value;
        std::cerr << "  " << name << ": " << m.nanoseconds / 1000.0 << " us\n";
    }
}

std::optional<Measurement> ResultCollector::Find(const std::string& name) const {
    const auto found = results_.find(name);
    if (found == results_.end()) return std::nullopt;
    return found->second;
}

}  // namespace floater::bench
