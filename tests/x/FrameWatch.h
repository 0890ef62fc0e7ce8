// Watching which marker frame (see TestFrames.h) the program's window shows, by reading its
// SHAPE bounding region again and again, and judging the order of what was seen.
//
// Frames change every 70 ms and a sample may come late, so a watch can miss a frame. The
// order is judged step by step: from one sighting to the next the program must have gone
// to the next state of its cycle, or the watch must have looked away long enough to miss
// the states skipped, allowing for a program that puts a frame on screen a tick late (see
// orderFault).
#pragma once

// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include "xharness/WmTest.h"
// The rest after it.
#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "xharness/XClient.h"

namespace floater::xtest {

namespace xh = floater::xharness;

inline constexpr int kNothing = 0;        // the region is empty
inline constexpr int kUnrecognised = -1;  // not one marker frame
inline constexpr int kGone = -2;          // the window cannot be read

struct Shown {
    int frame = kNothing;  // 1 to 20, or one of the above
    bool replaced = false;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown);

// What `region` (a window's 200x200 corner) shows.
Shown decodeMarkers(const xh::Bitmap& region);

using Clock = std::chrono::steady_clock;

// One state, as long as the watch saw it without a change.
struct Sighting {
    Shown shown;
    Clock::time_point first;
    Clock::time_point last;
};

class FrameWatch {
  public:
    FrameWatch(const xh::XClient& x, Window window) : x_(x), window_(window) {}

    // Reads the region once; what it shows, also kept in seen().
    Shown sample();
    [[nodiscard]] const std::vector<Sighting>& seen() const { return seen_; }
    // The sightings from `from` on as text ("- 2 3 4* ?"), with the longer gaps noted.
    [[nodiscard]] std::string describe(std::size_t from = 0) const;

  private:
    const xh::XClient& x_;
    Window window_;
    std::vector<Sighting> seen_;
};

// The states a correct program shows one tick each, in order, round and round: e.g.
// 2, 3, ..., 20, 1, or with kNothing in the place of a frame that shows nothing.
using Cycle = std::vector<int>;
Cycle everyFrame();
// everyFrame() with frame 3 left out (it keeps showing 2) or shown as `shownAs`.
Cycle withFrameThree(std::optional<int> shownAs);

// The first step of `seen` that breaks `cycle`, as text; "" when there is none. Sightings
// before the first picture are ignored.
std::string orderFault(const std::vector<Sighting>& seen, const Cycle& cycle);

// With `from`: whether `seen` holds `steps` steps in a row that each go to the next state
// of `cycle`, the first from frame `from`. Without: whether it holds a run of `steps` such
// steps that lands on every state of the cycle (or `steps` of them, when fewer), in which
// missed states are let pass (orderFault judges those) and only a state outside the cycle
// breaks the run.
bool sawStepsInOrder(const std::vector<Sighting>& seen, const Cycle& cycle, std::size_t steps,
                     std::optional<int> from = std::nullopt);

}  // namespace floater::xtest
