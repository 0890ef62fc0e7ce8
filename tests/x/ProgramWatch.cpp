/*
 * Samples a running program from outside, through the X server and /proc, with the caller passing
 * the time into every look(). Each watch folds its samples into running extremes, except that
 * resident memory keeps them all, because growth is worked out over a span known only when asked.
 */
#include "ProgramWatch.h"

#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>

#include "ProcessStats.h"
#include "ReportBoxes.h"

namespace floater::xtest {
namespace {

using namespace std::chrono_literals;

constexpr auto kShowFor = 1s;        // before the user dismisses a box
constexpr auto kAwaitFocusFor = 5s;  // after which the window manager closes it
constexpr auto kKeyRepeat = 500ms;   // between two Escapes for the same box

}  // namespace

void BoxWatch::look(WatchClock::time_point now) {
    // Only the first box is timed and dismissed; the others count towards mostAtOnce_ and wait
    // their turn.
    const std::vector<Window> boxes = reportBoxesOf(x_, pid_);
    mostAtOnce_ = std::max(mostAtOnce_, boxes.size());
    if (boxes.empty()) {
        current_.reset();
        return;
    }
    const Window box = boxes.front();
    if (!x_.isViewable(box)) return;
    if (current_ != box) {
        current_ = box;
        shownSince_ = now;
        seen_.insert(box);
    }
    if (now - shownSince_ >= kShowFor) dismiss(box, now);
}

void BoxWatch::dismiss(Window box, WatchClock::time_point now) {
    // Limits close requests as well as Escapes, since lastKey_ is set before the focus is known. A
    // box without focus is first asked to close 6 s after it was first seen viewable.
    if (now - lastKey_ < kKeyRepeat) return;
    lastKey_ = now;
    if (hasInputFocus(x_, box)) {
        pressKey(x_, XK_Escape);
    } else if (now - shownSince_ >= kShowFor + kAwaitFocusFor) {
        x_.requestClose(box);
    }
}

void ShapeWatch::look(WatchClock::time_point now) {
    std::optional<xharness::Bitmap> region = x_.shapeRegion(window_, ShapeBounding);
    // A failed read is no change, so the still time runs on through it.
    if (region && region != last_) {
        lastChange_ = now;
        last_ = std::move(region);
    }
    longestStill_ = std::max(longestStill_, now - lastChange_);
}

ResourceWatch::ResourceWatch(pid_t pid)
    : pid_(pid),
      baselineFds_(openFdCount(pid).value_or(-1)),
      fewestFds_(baselineFds_),
      mostFds_(baselineFds_) {}

void ResourceWatch::look(WatchClock::time_point now) {
    if (const std::optional<int> fds = openFdCount(pid_)) {
        fewestFds_ = std::min(fewestFds_, *fds);
        mostFds_ = std::max(mostFds_, *fds);
    }
    if (const std::optional<long> kib = residentKiB(pid_)) resident_.push_back({now, *kib});
}

// Compares peaks, not single samples. With 100 KiB at 0 s, 120 at 10 s, 150 at 60 s and a span of
// 10 s, the result is 150 - 120 = 30. A run no longer than the span puts every sample in both
// peaks and gives 0; a fall gives a negative number.
long ResourceWatch::residentGrowthKiB(WatchClock::duration span) const {
    if (resident_.empty()) return 0;
    long first = 0;
    long last = 0;
    for (const Resident& r : resident_) {
        if (r.at - resident_.front().at <= span) first = std::max(first, r.kib);
        if (resident_.back().at - r.at <= span) last = std::max(last, r.kib);
    }
    return last - first;
}

}  // namespace floater::xtest
