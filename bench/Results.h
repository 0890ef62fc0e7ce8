// Keeps what Google Benchmark measured, by benchmark name, instead of printing it: the
// median of the repetitions, per iteration, and the counters.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace floater::bench {

struct Measurement {
    double nanoseconds = 0;     // wall-clock time per iteration
    double cpuNanoseconds = 0;  // this process's CPU time per iteration
    std::map<std::string, double> counters;

    // NaN when the benchmark set no such counter.
    [[nodiscard]] double Counter(const std::string& name) const;
};

class ResultCollector final : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    [[nodiscard]] std::optional<Measurement> Find(const std::string& name) const;
    // The benchmarks that failed, with their messages, one per line.
    [[nodiscard]] const std::string& Errors() const { return errors_; }

  private:
    std::map<std::string, Measurement> results_;
    std::string errors_;
};

}  // namespace floater::bench
