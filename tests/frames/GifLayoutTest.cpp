// Where floater-frames finds a GIF's whole frames without decoding it (for the decoders that
// take a file whole or not at all): a table of small files built block by block, whole, cut
// at each kind of place, or with bytes between the blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GifLayout.h"

namespace floater::frames {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 3 x 2 with a table of two colours.
const Bytes kScreen{'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
const Bytes kControl{0x21, 0xF9, 4, 0, 10, 0, 0, 0};
// A frame with its own table of four colours, and its data in two sub-blocks.
const Bytes kFrame = Bytes{0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 0x81} + Bytes(12, 7) +
                     Bytes{2, 3, 0x84, 0x8F, 0x05, 2, 0x51, 0x00, 0};
const Bytes kTrailer{0x3B};

Bytes Cut(const Bytes& bytes, std::size_t from_end) {
    return Bytes(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(from_end));
}

struct LayoutCase {
    std::string name;
    Bytes file;
    GifLayout layout;
};

std::size_t At(const Bytes& before) { return before.size(); }

std::vector<LayoutCase> Cases() {
    const Bytes one = kScreen + kControl + kFrame;
    const Bytes two = one + kControl + kFrame;
    return {
        {"Whole", two + kTrailer, {true, 3, 2, {At(one), At(two)}, true}},
        {"NoTrailer", two, {true, 3, 2, {At(one), At(two)}, false}},
        {"CutInTheSecondFramesData", Cut(two, 3), {true, 3, 2, {At(one)}, false}},
        {"CutInTheSecondFramesTable", Cut(two, 12), {true, 3, 2, {At(one)}, false}},
        {"CutInAControlBlock", one + Cut(kControl, 2), {true, 3, 2, {At(one)}, false}},
        {"CutBeforeTheFirstFrameEnds", Cut(one, 1), {true, 3, 2, {}, false}},
        {"CutInTheScreensTable", Cut(kScreen, 1), {false, 0, 0, {}, false}},
        {"StrayBytesBetweenFrames",
         one + Bytes{0, 0x11} + kControl + kFrame + kTrailer,
         {true, 3, 2, {At(one), At(one) + 2 + At(kControl + kFrame)}, true}},
    };
}

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class GifLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GifLayoutTest, FindsTheWholeFrames) {
    const GifLayout got = WalkGif(GetParam().file);
    const GifLayout& want = GetParam().layout;
    EXPECT_EQ(got.screenWhole, want.screenWhole);
    EXPECT_EQ(got.screenWidth, want.screenWidth);
    EXPECT_EQ(got.screenHeight, want.screenHeight);
    EXPECT_EQ(got.frameEnds, want.frameEnds);
    EXPECT_EQ(got.ended, want.ended);
}

INSTANTIATE_TEST_SUITE_P(Files, GifLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

TEST(GifLayoutTest, WholeFramesEndWithATrailer) {
    const Bytes one = kScreen + kControl + kFrame;
    const Bytes cut = Cut(one + kControl + kFrame, 3);
    EXPECT_EQ(WholeFrames(cut, WalkGif(cut)), one + kTrailer);
}

}  // namespace
}  // namespace floater::frames
