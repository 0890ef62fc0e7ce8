// How every benchmark here runs: nine repetitions of at least 0.1 s each, wall-clock time
// (a tick waits for the X server), and the median reported.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "AllocationCounter.h"

namespace floater::bench {

template <class Body>
void Register(const std::string& name, Body&& body) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Body>(body))
        ->MinTime(0.1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

// Heap allocations between Start() and Stop(), reported per iteration as the counters
// "news" (operator new) and "mallocs" (malloc, calloc, realloc: all libraries).
class AllocationMeter {
  public:
    void Start() { start_ = Allocations(); }
    void Stop() {
        const AllocationCount now = Allocations();
        news_ += now.news - start_.news;
        mallocs_ += now.mallocs - start_.mallocs;
    }
    void Report(benchmark::State& state) const {
        state.counters["news"] =
            benchmark::Counter(static_cast<double>(news_), benchmark::Counter::kAvgIterations);
        state.counters["mallocs"] =
            benchmark::Counter(static_cast<double>(mallocs_), benchmark::Counter::kAvgIterations);
    }

  private:
    AllocationCount start_;
    std::uint64_t news_ = 0;
    std::uint64_t mallocs_ = 0;
};

}  // namespace floater::bench
