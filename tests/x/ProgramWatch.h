// What a long test watches of the running program, one look at a time: its report boxes
// (dismissing each after a while, as a user would), its figure's shape, and its open files
// and resident memory.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <vector>

#include "xharness/Bitmap.h"
#include "xharness/XClient.h"

namespace floater::xtest {

using WatchClock = std::chrono::steady_clock;

class BoxWatch {
  public:
    BoxWatch(const xharness::XClient& x, pid_t pid) : x_(x), pid_(pid) {}

    // Looks at the boxes now; a box shown for a while is dismissed with Escape once it has
    // the keyboard, or closed through the window manager when it never gets it.
    void look(WatchClock::time_point now);
    [[nodiscard]] std::size_t mostAtOnce() const { return mostAtOnce_; }
    [[nodiscard]] std::size_t opened() const { return seen_.size(); }
    [[nodiscard]] bool open() const { return current_.has_value(); }

  private:
    void dismiss(Window box, WatchClock::time_point now);

    const xharness::XClient& x_;
    pid_t pid_;
    std::size_t mostAtOnce_ = 0;
    std::set<Window> seen_;
    std::optional<Window> current_;
    WatchClock::time_point shownSince_{};
    WatchClock::time_point lastKey_{};
};

class ShapeWatch {
  public:
    ShapeWatch(const xharness::XClient& x, Window window, WatchClock::time_point start)
        : x_(x), window_(window), lastChange_(start) {}

    void look(WatchClock::time_point now);
    // The longest time the shape stayed the same, up to the last look.
    [[nodiscard]] WatchClock::duration longestStill() const { return longestStill_; }

  private:
    const xharness::XClient& x_;
    Window window_;
    std::optional<xharness::Bitmap> last_;
    WatchClock::time_point lastChange_;
    WatchClock::duration longestStill_{};
};

class ResourceWatch {
  public:
    // The open file count now is the baseline.
    explicit ResourceWatch(pid_t pid);

    void look(WatchClock::time_point now);
    [[nodiscard]] int baselineFds() const { return baselineFds_; }
    [[nodiscard]] int fewestFds() const { return fewestFds_; }
    [[nodiscard]] int mostFds() const { return mostFds_; }
    // The most resident memory over the last `span` looks beyond the most over the first.
    [[nodiscard]] long residentGrowthKiB(WatchClock::duration span) const;

  private:
    struct Resident {
        WatchClock::time_point at;
        long kib;
    };

    pid_t pid_;
    int baselineFds_;
    int fewestFds_;
    int mostFds_;
    std::vector<Resident> resident_;
};

}  // namespace floater::xtest
