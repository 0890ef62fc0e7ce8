// Counts the heap allocations the whole benchmark process makes: operator new (C++ code)
// and malloc, calloc and realloc (everything, Xlib and libc included). Benchmarks read the
// counts before and after their timed loop.
#pragma once

#include <cstdint>

namespace floater::bench {

struct AllocationCount {
    std::uint64_t news = 0;     // operator new and new[]
    std::uint64_t mallocs = 0;  // malloc, calloc, realloc (operator new's own malloc included)
};

[[nodiscard]] AllocationCount Allocations();

}  // namespace floater::bench
