#include "FrameWatch.h"

#include <X11/extensions/shape.h>

#include <algorithm>
#include <sstream>

#include "Floater.h"
#include "TestFrames.h"

namespace floater::xtest {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kTick{70};
// How late a loaded program may put a frame on screen after its tick.
constexpr milliseconds kLateFlush{70};

bool blockIn(const xh::Bitmap& region, int left, int top) {
    for (int y = top; y < top + kMarkerSize; ++y) {
        for (int x = left; x < left + kMarkerSize; ++x) {
            if (!region.at(x, y)) return false;
        }
    }
    return true;
}

std::string text(const Shown& shown) {
    switch (shown.frame) {
        case kNothing:
            return "-";
        case kUnrecognised:
            return "?";
        case kGone:
            return "gone";
        default:
            return std::to_string(shown.frame) + (shown.replaced ? "*" : "");
    }
}

std::optional<std::size_t> positionIn(const Cycle& cycle, int frame) {
    const auto at = std::find(cycle.begin(), cycle.end(), frame);
    if (at == cycle.end()) return std::nullopt;
    return static_cast<std::size_t>(at - cycle.begin());
}

// Time in which the watch certainly did not look: from asking for the last sample of `a`
// to the answer to the first of `b`.
milliseconds gap(const Sighting& a, const Sighting& b) {
    return std::chrono::duration_cast<milliseconds>(b.first - a.last);
}

std::size_t firstPicture(const std::vector<Sighting>& seen) {
    std::size_t i = 0;
    while (i < seen.size() && seen[i].shown.frame == kNothing) ++i;
    return i;
}

// How many states of `cycle` the step from `a` to `b` jumps over; nullopt when either is
// no state of it.
std::optional<std::size_t> skipped(const Cycle& cycle, const Shown& a, const Shown& b) {
    const auto from = positionIn(cycle, a.frame);
    const auto to = positionIn(cycle, b.frame);
    if (!from || !to) return std::nullopt;
    return (*to + 2 * cycle.size() - *from - 1) % cycle.size();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Shown& shown) { return out << text(shown); }

Shown decodeMarkers(const xh::Bitmap& region) {
    if (region.count() == 0) return {kNothing};
    Shown shown{kUnrecognised, blockIn(region, 0, kMarkerSize)};
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        if (!blockIn(region, (frame - 1) * kMarkerSize, 0)) continue;
        if (shown.frame != kUnrecognised) return {kUnrecognised};
        shown.frame = frame;
    }
    const int blocks = shown.replaced ? 2 : 1;
    if (region.count() != blocks * kMarkerSize * kMarkerSize) return {kUnrecognised};
    return shown;
}

Shown FrameWatch::sample() {
    const auto asked = Clock::now();
    const auto region = x_.shapeRegion(window_, ShapeBounding, kWindowSize, kWindowSize);
    const auto answered = Clock::now();
    const Shown shown = region ? decodeMarkers(*region) : Shown{kGone};
    if (!seen_.empty() && seen_.back().shown == shown) {
        seen_.back().last = asked;
    } else {
        seen_.push_back({shown, answered, asked});
    }
    return shown;
}

std::string FrameWatch::describe(std::size_t from) const {
    constexpr std::size_t kMost = 60;
    std::ostringstream out;
    if (seen_.size() > from + kMost) {
        out << "... ";
        from = seen_.size() - kMost;
    }
    for (std::size_t i = from; i < seen_.size(); ++i) {
        if (i > from) {
            const milliseconds g = gap(seen_[i - 1], seen_[i]);
            out << (g > kTick ? " (" + std::to_string(g.count()) + " ms) " : " ");
        }
        out << text(seen_[i].shown);
    }
    return out.str();
}

Cycle everyFrame() {
    Cycle cycle;
    for (int frame = 2; frame <= kFrameCount; ++frame) cycle.push_back(frame);
    cycle.push_back(1);
    return cycle;
}

Cycle withFrameThree(std::optional<int> shownAs) {
    Cycle cycle = everyFrame();
    const auto three = std::find(cycle.begin(), cycle.end(), 3);
    if (shownAs) {
        *three = *shownAs;
    } else {
        cycle.erase(three);
    }
    return cycle;
}

// Ticks never come early, so k states in a row stay on screen for about k * 70 ms together.
// A loaded program may put a state on screen up to a tick late (between its tick and the
// flush that sends it), and the next one on time, which takes up to 70 ms off that; the
// watch also only sees when a sample was asked and answered. So a gap in the watch no
// longer than (k - 2) * 70 ms cannot hide k states: such a skip is the program's. Missing
// one or two states is always explained; a program that never shows some state still fails
// sawStepsInOrder, which must land on every state of the cycle.
std::string orderFault(const std::vector<Sighting>& seen, const Cycle& cycle) {
    for (std::size_t i = firstPicture(seen) + 1; i < seen.size(); ++i) {
        const Sighting& a = seen[i - 1];
        const Sighting& b = seen[i];
        const auto jumped = skipped(cycle, a.shown, b.shown);
        const std::string step = "from " + text(a.shown) + " to " + text(b.shown);
        if (!jumped) return step + ": not a state it should show there";
        if (*jumped > 0 && gap(a, b) + kLateFlush <= static_cast<long>(*jumped - 1) * kTick) {
            return step + ", skipping " + std::to_string(*jumped) +
                   " while the watch looked away for only " + std::to_string(gap(a, b).count()) +
                   " ms";
        }
    }
    return "";
}

namespace {

// `steps` steps in a row from `from`, each to the next state.
bool sawStrictStepsFrom(const std::vector<Sighting>& seen, const Cycle& cycle, std::size_t steps,
                        int from) {
    std::size_t run = 0;
    for (std::size_t i = firstPicture(seen) + 1; i < seen.size(); ++i) {
        const bool next = skipped(cycle, seen[i - 1].shown, seen[i].shown) == std::size_t{0};
        const bool starts = seen[i - 1].shown.frame == from;
        run = next ? (run > 0 || starts ? run + 1 : 0) : 0;
        if (run >= steps) return true;
    }
    return false;
}

}  // namespace

// A sample that comes late misses a state now and then, more so on a loaded machine: a miss
// neither counts nor breaks the run (orderFault judges whether it is the program's), a state
// outside the cycle does. The run must also land on every state it can reach.
bool sawStepsInOrder(const std::vector<Sighting>& seen, const Cycle& cycle, std::size_t steps,
                     std::optional<int> from) {
    if (from) return sawStrictStepsFrom(seen, cycle, steps, *from);
    const std::size_t coverage = std::min(steps, cycle.size());
    std::size_t run = 0;
    std::vector<bool> landed(cycle.size(), false);
    std::size_t landedCount = 0;
    for (std::size_t i = firstPicture(seen) + 1; i < seen.size(); ++i) {
        const auto jumped = skipped(cycle, seen[i - 1].shown, seen[i].shown);
        if (!jumped) {
            run = 0;
            landed.assign(cycle.size(), false);
            landedCount = 0;
            continue;
        }
        if (*jumped != 0) continue;
        ++run;
        const std::size_t at = *positionIn(cycle, seen[i].shown.frame);
        if (!landed[at]) {
            landed[at] = true;
            ++landedCount;
        }
        if (run >= steps && landedCount >= coverage) return true;
    }
    return false;
}

}  // namespace floater::xtest
