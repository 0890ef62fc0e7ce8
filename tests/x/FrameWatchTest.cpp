// The frame watch's judgement of what it saw, on made-up sightings: which skips are the
// program's, which the watch's, and when a turn counts as seen.
#include <algorithm>
#include <chrono>
#include <vector>

#include "FrameWatch.h"

namespace floater::xtest {
namespace {

using std::chrono::milliseconds;

// One made-up sighting, timed in milliseconds from a start that sightings() picks once per list.
// Only the span from one entry's lastMs to the next one's firstMs matters to orderFault.
struct Seen {
    int frame;
    int firstMs;  // when the watch first saw it
    int lastMs;   // when it last asked and still saw it
};

std::vector<Sighting> sightings(const std::vector<Seen>& seen) {
    const Clock::time_point start = Clock::now();
    std::vector<Sighting> out;
    for (const Seen& s : seen) {
        out.push_back(
            {Shown{s.frame}, start + milliseconds(s.firstMs), start + milliseconds(s.lastMs)});
    }
    return out;
}

// Frames `from` .. `to` of everyFrame(), each seen for its whole 70 ms, starting at `atMs`,
// leaving out those in `missed`.
std::vector<Seen> played(int from, int to, int atMs, const std::vector<int>& missed = {}) {
    std::vector<Seen> seen;
    // The time advances for a missed frame too, since continue still runs the loop's increments.
    // Leaving out one frame therefore opens a gap of 80 ms between its neighbours.
    for (int frame = from; frame <= to; ++frame, atMs += 70) {
        if (std::find(missed.begin(), missed.end(), frame) != missed.end()) continue;
        seen.push_back({frame, atMs, atMs + 60});
    }
    return seen;
}

std::vector<Seen> joined(std::vector<Seen> a, const std::vector<Seen>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameWatchOrder, SkipsAreTheProgramsOnlyWhenTheWatchLookedAwayTooBriefly) {
    const Cycle cycle = everyFrame();
    struct Case {
        const char* what;
        std::vector<Seen> seen;
        bool fault;
    };
    // A skip is a fault when the gap plus 70 ms is at most (skipped - 1) * 70 ms. From 2 to 5
    // skips two: 1 + 70 exceeds 70, so it passes. From 2 to 6 skips three, with a limit of 140: a
    // 50 ms gap gives 120, a fault. Going back from 5 to 4 counts as skipping 18.
    const Case cases[] = {
        {"every frame in turn", played(2, 20, 0), false},
        {"one frame missed behind a short look away", {{2, 0, 60}, {4, 65, 120}}, false},
        {"two frames missed at once: a late flush explains it", {{2, 0, 60}, {5, 61, 120}}, false},
        {"three frames gone in 50 ms", {{2, 0, 60}, {6, 110, 170}}, true},
        {"three frames gone while the watch was away 200 ms", {{2, 0, 60}, {6, 260, 300}}, false},
        {"backwards", {{5, 0, 60}, {4, 70, 130}}, true},
        {"a frame not in the turn", {{2, 0, 60}, {kUnrecognised, 70, 130}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!orderFault(sightings(c.seen), cycle).empty(), c.fault)
            << orderFault(sightings(c.seen), cycle);
    }
}

TEST(FrameWatchTurn, AFullTurnMayBeSeenAcrossMissedSamples) {
    const Cycle cycle = everyFrame();
    // 2 .. 20, 1, then round again: 40 frames.
    const auto turns = [](const std::vector<int>& missedFirst, const std::vector<int>& missedNext) {
        return joined(joined(played(2, 20, 0, missedFirst), played(1, 1, 1330)),
                      joined(played(2, 20, 1400, missedNext), played(1, 1, 2730)));
    };
    EXPECT_TRUE(sawStepsInOrder(sightings(played(2, 20, 0)), cycle, 18));
    EXPECT_TRUE(sawStepsInOrder(sightings(turns({}, {})), cycle, cycle.size()));
    // Only a step to the very next state lands, so missing 7 also leaves 8 without a landing in
    // the first turn. The second turn supplies both, and the first has already supplied 12 and 13.
    EXPECT_TRUE(sawStepsInOrder(sightings(turns({7}, {12})), cycle, cycle.size()))
        << "each frame was landed on in order in one of the turns";
    EXPECT_FALSE(sawStepsInOrder(sightings(turns({7}, {7})), cycle, cycle.size()))
        << "frame 7 was never seen";
    // Frames 2 to 10 make only eight steps; the ninth change leads outside the cycle and resets
    // the run instead of completing it.
    EXPECT_FALSE(
        sawStepsInOrder(sightings(joined(played(2, 10, 0), {{kUnrecognised, 640, 700}})), cycle, 9))
        << "a frame outside the turn breaks the run";
}

TEST(FrameWatchTurn, StepsFromAFrameAreStrict) {
    const Cycle cycle = withFrameThree(kNothing);
    EXPECT_TRUE(
        sawStepsInOrder(sightings({{2, 0, 60}, {kNothing, 70, 130}, {4, 140, 200}}), cycle, 2, 2));
    // The step from 2 to 4 skips a state, so no run starts; 4 to 5 is a proper step but does not
    // begin at frame 2.
    EXPECT_FALSE(
        sawStepsInOrder(sightings({{2, 0, 60}, {4, 140, 200}, {5, 210, 270}}), cycle, 2, 2))
        << "the empty frame between 2 and 4 was not seen";
}

}  // namespace
}  // namespace floater::xtest
