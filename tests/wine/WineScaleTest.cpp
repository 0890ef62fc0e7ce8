// floater.exe under Wine on a desktop of more than 96 dpi (LogPixels): a whole multiple of 96
// draws each frame pixel as a block of that many screen pixels in a window of 200 such blocks
// a side, centred on the screen and see-through where white; 144 dpi (150 %) rounds down to
// the frames' own size. A drag moves the scaled window by the pointer's own screen pixels.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "DragDesktop.h"
#include "TestFrames.h"
#include "WineDesktop.h"
#include "WineDpi.h"
#include "xharness/PollUntil.h"

namespace floater::winetest {
namespace {

using namespace floater::xtest;

struct DpiCase {
    unsigned dpi;
    int scale;  // screen pixels per frame pixel
};

void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.dpi << " dpi"; }

constexpr DpiCase kDpiCases[] = {{192, 2}, {144, 1}};
constexpr std::uint32_t kBelowColour = 0x2E8B57;

// What smoothing or a misplaced block would spoil: single pixels of two colours side by side
// and alone in white, a near-white square that must show, and the last column and row.
Picture scaleProbeFrame() {
    Picture frame(kWindowSize, kWindowSize);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            frame.set(20 + x, 20 + y, (x + y) % 2 == 0 ? 0xCC0000 : 0x0000CC);
    }
    frame.set(100, 30, 0x000000);
    frame.fill(60, 60, 10, 10, 0xFEFEFE);
    frame.fill(120, 120, 60, 60, 0x553311);
    frame.fill(kWindowSize - 1, 0, 1, kWindowSize, 0x33AA33);
    frame.fill(0, kWindowSize - 1, kWindowSize, 1, 0x33AA33);
    return frame;
}

// Where the screen differs from `frame` drawn in blocks of `scale` over kBelowColour; empty
// when it does not.
std::string differences(const xh::Image& screen, const Picture& frame, int scale) {
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < frame.height * scale; ++y) {
        for (int x = 0; x < frame.width * scale; ++x) {
            const std::uint32_t pixel = frame.at(x / scale, y / scale);
            const std::uint32_t expected = pixel == kWhite ? kBelowColour : pixel;
            const std::uint32_t shown =
                x < screen.width && y < screen.height ? screen.at(x, y) : ~0U;
            if (shown == expected) continue;
            if (count++ == 0) {
                first << std::hex << "(" << std::dec << x << ", " << y << ") is 0x" << std::hex
                      << shown << ", not 0x" << expected;
            }
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ, first " + first.str();
}

class WineScaleTest : public ::testing::TestWithParam<std::tuple<xh::WmKind, DpiCase>> {
  protected:
    void SetUp() override {
        dpi_.emplace(std::get<1>(GetParam()).dpi);
        desktop_.emplace(xh::TestDisplayOptions{.wm = std::get<0>(GetParam())});
    }
    void TearDown() override {
        desktop_.reset();
        dpi_.reset();
    }
    xh::XDesktop& desktop() { return *desktop_; }
    xh::XClient& x() { return desktop_->x(); }

  private:
    std::optional<PrefixDpi> dpi_;
    std::optional<xh::XDesktop> desktop_;
};

TEST_P(WineScaleTest, DrawsEachFramePixelAsABlockOfTheScaleCentredAndSeeThroughWhereWhite) {
    const int scale = std::get<1>(GetParam()).scale;
    const int side = kWindowSize * scale;
    const xh::Rect expected{(800 - side) / 2, (600 - side) / 2, side, side};
    // Wider than the figure: openbox may put the window's title bar where it asked to be.
    const xh::Rect under{expected.x - 40, expected.y - 40, side + 80, side + 80};
    xh::TestWindow& below = desktop().createWindow({under, kBelowColour, "below"});
    below.map();
    ASSERT_TRUE(xh::pollUntil([&] { return below.isViewable(); }));
    const Picture frame = scaleProbeFrame();
    writeEveryFrame(desktop().runDir() / "gif", frame);
    const Floater f = startFloater(desktop());

    std::optional<xh::WindowGeometry> client;
    std::optional<xh::WindowGeometry> topLevel;
    EXPECT_TRUE(xh::pollUntil([&] {
        const auto top = x().topLevelOf(f.window);
        client = x().geometry(f.window);
        topLevel = top ? x().geometry(*top) : std::nullopt;
        return client && topLevel && client->inner == expected && topLevel->outer() == expected;
    })) << "window "
        << (client ? client->inner : xh::Rect{}) << ", top-level "
        << (topLevel ? topLevel->outer() : xh::Rect{});

    std::string fault;
    EXPECT_TRUE(xh::pollUntil([&] {
        fault = differences(x().grabRoot(expected), frame, scale);
        return fault.empty();
    })) << fault;

    x().click(expected.x + 100 * scale, expected.y + 100 * scale);  // white
    EXPECT_TRUE(xh::pollUntil([&] { return !below.buttonPresses().empty(); }))
        << "a click on white did not go through";
}

std::string dpiCaseName(const ::testing::TestParamInfo<WineScaleTest::ParamType>& info) {
    return xh::wmKindTestName({std::get<0>(info.param), info.index}) + "At" +
           std::to_string(std::get<1>(info.param).dpi) + "Dpi";
}

INSTANTIATE_TEST_SUITE_P(WmsAndDpis, WineScaleTest,
                         ::testing::Combine(::testing::ValuesIn(kWineWms),
                                            ::testing::ValuesIn(kDpiCases)),
                         dpiCaseName);

// At 192 dpi the window is 400x400. The grip is beyond the frame's 200 pixels, where the
// figure is only when the program halves what the mouse says; the moves are in screen pixels,
// some odd, which no rounding to whole blocks may change.
class WineScaledDragTest : public ::testing::TestWithParam<xh::WmKind> {
  protected:
    static constexpr int kScale = 2;
    void SetUp() override {
        dpi_.emplace(192);
        drag_.emplace(GetParam(), FrameStyle::Opaque, kScale);
        ASSERT_TRUE(drag_->ready());
    }
    void TearDown() override {
        drag_.reset();
        dpi_.reset();
    }
    DragDesktop& drag() { return *drag_; }
    xh::XClient& x() { return drag_->x(); }

  private:
    std::optional<PrefixDpi> dpi_;
    std::optional<DragDesktop> drag_;
};

TEST_P(WineScaledDragTest, ALeftDragMovesTheWindowByThePointersScreenPixels) {
    const xh::Point start = startAt(kScale);
    const xh::Point grip = start + xh::Point{301, 341};
    drag().pointerTo(grip);
    x().pressButton(Button1);
    ASSERT_TRUE(drag().settle());
    drag().pointerTo(grip + xh::Point{51, 27});
    EXPECT_TRUE(drag().reaches(start + xh::Point{51, 27}));
    drag().pointerTo(grip + xh::Point{100, 50});
    EXPECT_TRUE(drag().reaches(start + xh::Point{100, 50}));
    x().releaseButton(Button1);
    drag().pointerTo(grip + xh::Point{150, 80});
    EXPECT_TRUE(drag().staysAt(start + xh::Point{100, 50})) << "moved after the release";
}

INSTANTIATE_TEST_SUITE_P(Wms, WineScaledDragTest, ::testing::ValuesIn(kWineWms),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::winetest
