// Which frames floater-frames composes for the ones its timeline picks: a table of frame
// sequences, each with the picks and the frames that must be composed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NeededFrames.h"

namespace floater::frames {
namespace {

// The first flag marks a frame that makes those before it unnecessary, the second one that later
// frames do not need, as the table below shows.
constexpr FrameEffect kPlain{false, false};
constexpr FrameEffect kCovers{true, false};
constexpr FrameEffect kRestores{false, true};

// Picks are zero-based indices into frames, and needed has one entry for each frame.
struct NeededCase {
    std::string name;
    std::vector<FrameEffect> frames;
    std::vector<std::size_t> picked;
    std::vector<bool> needed;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const NeededCase& c, std::ostream* out) { *out << c.name; }

class NeededFramesTest : public ::testing::TestWithParam<NeededCase> {};

TEST_P(NeededFramesTest, ComposesWhatThePickedFramesShow) {
    EXPECT_EQ(NeededFrames(GetParam().frames, GetParam().picked), GetParam().needed);
}

// In NothingBeforeACover, pick 3 needs itself and the cover at 2, which ends the search, so 0 and
// 1 stay false. In the last case pick 1 still needs 0, because the cover comes after it. Names
// become test names, so they must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NeededFramesTest,
    ::testing::Values(
        NeededCase{"EveryPickedFrame", {kPlain, kCovers, kRestores}, {0, 1, 2}, {true, true, true}},
        NeededCase{"NothingAfterTheLastPick", {kPlain, kPlain, kPlain}, {0}, {true, false, false}},
        NeededCase{
            "EverythingBeforeAPickWithNoCover", {kPlain, kPlain, kPlain}, {2}, {true, true, true}},
        NeededCase{"NothingBeforeACover",
                   {kPlain, kPlain, kCovers, kPlain},
                   {3},
                   {false, false, true, true}},
        NeededCase{"NothingBeforeAPickedCover", {kPlain, kCovers}, {1}, {false, true}},
        NeededCase{
            "AFrameGoingBackOnlyWhenShown", {kPlain, kRestores, kPlain}, {2}, {true, false, true}},
        NeededCase{
            "AFrameGoingBackWhenShown", {kPlain, kRestores, kPlain}, {1}, {true, true, false}},
        NeededCase{"ACoverAfterThePickHidesNothingOfIt",
                   {kPlain, kPlain, kCovers, kPlain},
                   {1, 3},
                   {true, true, true, true}}),
    [](const ::testing::TestParamInfo<NeededCase>& info) { return info.param.name; });

}  // namespace
}  // namespace floater::frames
