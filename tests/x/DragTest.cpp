// Dragging the figure: a left press on a visible pixel takes hold of the window where the
// pointer is, and every move of the pointer carries the window along so that the pointer
// keeps that place. Other buttons take hold too but do not drag; a press on a see-through
// pixel goes to the window below; nothing keeps the window on the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <tuple>
#include <vector>

#include "DragDesktop.h"
#include "platform/base/NonCopyable.h"
#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {
namespace {

constexpr xh::WmKind kWms[] = {xh::WmKind::NoWm, xh::WmKind::Openbox};
// Where the program alone decides. Window managers may keep part of a window on screen
// (openbox keeps a tenth of it, as do icewm, metacity, mutter and kwin in their ways); the
// program itself sets no bounds, which is what the cases run here show.
constexpr xh::WmKind kUnmanaged[] = {xh::WmKind::NoWm};

template <typename Case>
using DragParam = std::tuple<xh::WmKind, Case>;

template <typename Case>
class DragFixture : public ::testing::TestWithParam<DragParam<Case>> {
  protected:
    void SetUp() override {
        drag_.emplace(std::get<0>(this->GetParam()), FrameStyle::Opaque);
        ASSERT_TRUE(drag_->ready());
    }
    void TearDown() override { drag_.reset(); }
    [[nodiscard]] const Case& testCase() const { return std::get<1>(this->GetParam()); }
    [[nodiscard]] DragDesktop& drag() { return *drag_; }
    [[nodiscard]] xh::XClient& x() { return drag_->x(); }

  private:
    std::optional<DragDesktop> drag_;
};

// Cases print as their names in the test output.
template <typename Case>
void PrintTo(const Case& c, std::ostream* out) requires requires {
    c.name;
}
{ *out << c.name; }

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<DragParam<Case>>& info) {
    return xh::wmKindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

// --- the window follows the pointer ---

struct Follow {
    const char* name;
    xh::Point grip;               // where the press takes hold, from the window's corner
    std::vector<xh::Point> path;  // where the pointer goes then, from where it was pressed
    bool waitEachStep;            // false: the moves come at once and may be coalesced
};

class FollowTest : public DragFixture<Follow> {};

TEST_P(FollowTest, KeepsThePointerWhereThePressTookHold) {
    const Follow& c = testCase();
    const xh::Point press = kStart + c.grip;
    drag().pointerTo(press);
    x().pressButton(Button1);
    ASSERT_TRUE(drag().settle());
    for (const xh::Point& step : c.path) {
        drag().pointerTo(press + step);
        if (c.waitEachStep) {
            ASSERT_TRUE(drag().reaches(kStart + step)) << "moved by " << step;
        }
    }
    const xh::Point end = kStart + c.path.back();
    ASSERT_TRUE(drag().reaches(end));
    x().releaseButton(Button1);
    EXPECT_TRUE(drag().staysAt(end)) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FollowTest,
    ::testing::Combine(
        ::testing::ValuesIn(kWms),
        ::testing::Values(Follow{"OneMove", {30, 40}, {{100, -50}}, true},
                          Follow{"FiveSteps",
                                 {30, 40},
                                 {{20, -10}, {40, -20}, {60, -30}, {80, -40}, {100, -50}},
                                 true},
                          Follow{"Detour", {30, 40}, {{300, 250}, {-250, -150}, {100, -50}}, true},
                          Follow{"QuickSteps",
                                 {30, 40},
                                 {{10, -5}, {30, -15}, {50, -25}, {70, -35}, {90, -45}, {100, -50}},
                                 false})),
    caseName<Follow>);

INSTANTIATE_TEST_SUITE_P(
    ToTheEdge, FollowTest,
    ::testing::Combine(
        ::testing::ValuesIn(kUnmanaged),
        // The pointer stays on the screen, so one pixel of the window does too.
        ::testing::Values(Follow{"AllButOnePixelOffTopLeft", {199, 199}, {{-499, -399}}, true},
                          Follow{"AllButOnePixelOffBottomRight", {0, 0}, {{499, 399}}, true})),
    caseName<Follow>);

// --- other buttons take hold but do not drag ---

struct OtherButton {
    const char* name;
    unsigned button;
    bool releasedBeforeLeftPress;
};

class OtherButtonTest : public DragFixture<OtherButton> {};

TEST_P(OtherButtonTest, DoesNotDragAndTheLeftPressAfterItTakesHoldAnew) {
    const OtherButton& c = testCase();
    drag().pointerTo(kStart + xh::Point{30, 40});
    x().pressButton(c.button);
    ASSERT_TRUE(drag().settle());
    drag().pointerTo(kStart + xh::Point{90, 100});
    const xh::Point leftPress = kStart + xh::Point{150, 160};
    drag().pointerTo(leftPress);
    ASSERT_TRUE(drag().settle());
    EXPECT_EQ(drag().corner(), kStart) << "moves with only button " << c.button << " held";

    if (c.releasedBeforeLeftPress) x().releaseButton(c.button);
    x().pressButton(Button1);
    ASSERT_TRUE(drag().settle());
    drag().pointerTo(leftPress + xh::Point{50, -25});
    drag().pointerTo(leftPress + xh::Point{100, -50});
    // Holding on to the first press's place would put it at kStart + (220, 70).
    EXPECT_TRUE(drag().reaches(kStart + xh::Point{100, -50}));
    x().releaseButton(Button1);
    if (!c.releasedBeforeLeftPress) x().releaseButton(c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OtherButtonTest,
    ::testing::Combine(::testing::ValuesIn(kWms),
                       ::testing::Values(OtherButton{"RightReleasedFirst", Button3, true},
                                         OtherButton{"RightStillHeld", Button3, false},
                                         OtherButton{"MiddleReleasedFirst", Button2, true})),
    caseName<OtherButton>);

// --- a press on a see-through pixel ---

class SeeThroughTest : public ::testing::TestWithParam<xh::WmKind> {
  protected:
    void SetUp() override {
        drag_.emplace(GetParam(), FrameStyle::LeftHalfSeeThrough);
        ASSERT_TRUE(drag_->ready());
    }
    void TearDown() override { drag_.reset(); }
    [[nodiscard]] DragDesktop& drag() { return *drag_; }
    [[nodiscard]] xh::XClient& x() { return drag_->x(); }

    // An ordinary window under the program's, 20 px larger all round.
    xh::TestWindow& windowBelow() {
        xh::TestWindow& below = drag().desktop().createWindow(
            {{kStart.x - 20, kStart.y - 20, kWindowSize + 40, kWindowSize + 40},
             0x2E8B57,
             "below"});
        below.map();
        EXPECT_TRUE(xh::pollUntil([&] {
            return below.isViewable() && x().isAbove(drag().window(), below.id());
        })) << "the window below is not shown under the program's";
        return below;
    }

  private:
    std::optional<DragDesktop> drag_;
};

TEST_P(SeeThroughTest, PressGoesToTheWindowBelowAndDragsNothing) {
    const xh::TestWindow& below = windowBelow();
    const xh::Point press = kStart + xh::Point{50, 100};
    drag().pointerTo(press);
    x().pressButton(Button1);
    ASSERT_TRUE(xh::pollUntil([&] { return !below.buttonPresses().empty(); }))
        << "the window below got no press at " << press;
    const XButtonEvent& got = below.buttonPresses().front();
    EXPECT_EQ((xh::Point{got.x_root, got.y_root}), press);

    drag().pointerTo(press + xh::Point{50, -25});  // over the figure's half
    drag().pointerTo(press + xh::Point{100, -50});
    ASSERT_TRUE(drag().settle());
    EXPECT_EQ(drag().corner(), kStart);
    x().releaseButton(Button1);
}

INSTANTIATE_TEST_SUITE_P(Wms, SeeThroughTest, ::testing::ValuesIn(kWms), xh::wmKindTestName);

// --- wholly off the screen ---
//
// The pointer never leaves the screen, so a drag alone leaves a pixel of the window on it.
// A program busy when the press comes (stopped here) takes hold where the pointer is by the
// time it gets to the press, which may be outside the window: a drag from there can carry
// the window wholly off the screen.

struct OffScreen {
    const char* name;
    xh::Point heldAt;    // where the pointer is when the program gets to the press
    xh::Point dropAt;    // where the drag ends
    xh::Point expected;  // the window's corner then
};

class OffScreenTest : public DragFixture<OffScreen> {};

// Stops a process, and lets it go on when leaving the scope.
class Stopped : platform::NonCopyable {
  public:
    explicit Stopped(xh::Process& process) : process_(process) { process_.signal(SIGSTOP); }
    ~Stopped() { process_.signal(SIGCONT); }

  private:
    xh::Process& process_;
};

TEST_P(OffScreenTest, StaysWhereTheDragPutIt) {
    const OffScreen& c = testCase();
    {
        const Stopped busy(drag().process());
        drag().pointerTo(kStart + xh::Point{30, 40});
        x().pressButton(Button1);
        drag().pointerTo(c.heldAt);
    }
    ASSERT_TRUE(drag().settle());
    EXPECT_EQ(drag().corner(), kStart) << "before the pointer moved on";
    drag().pointerTo(c.dropAt);
    ASSERT_TRUE(drag().reaches(c.expected));
    x().releaseButton(Button1);
    EXPECT_TRUE(drag().staysAt(c.expected)) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(
    Corners, OffScreenTest,
    ::testing::Combine(
        ::testing::ValuesIn(kUnmanaged),
        ::testing::Values(OffScreen{"LeftAndAbove", {799, 599}, {0, 0}, {-499, -399}},
                          OffScreen{"RightAndBelow", {0, 0}, {799, 599}, {1099, 799}})),
    caseName<OffScreen>);

}  // namespace
}  // namespace floater::xtest
