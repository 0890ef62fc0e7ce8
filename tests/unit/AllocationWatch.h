// Watches the heap through a replaced global operator new, for tests that bound memory by
// structure rather than by time: how many bytes were live at most while a watch was open.
//
// Only a test program that links floater_allocation_watch gets the replacement. Not thread-safe:
// the watched code must run on the thread that opened the watch, with no other running.
#pragma once

#include <cstddef>

#include "platform/base/NonCopyable.h"

namespace floater::testing {

class AllocationWatch : platform::NonCopyable {
  public:
    AllocationWatch();
    ~AllocationWatch();

    // The most bytes allocated since the watch opened and not yet freed, at any moment.
    [[nodiscard]] std::size_t peakBytes() const;
};

}  // namespace floater::testing
