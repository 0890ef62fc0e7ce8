// The fixture of the Wayland tests: a headless sway of the test's own, the program started
// on it natively or through XWayland, and what a failed test leaves behind (a screenshot
// and the logs).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "TestFrames.h"
#include "wlharness/SwaySession.h"
#include "xharness/Geometry.h"
#include "xharness/Image.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"

namespace floater::wltest {

namespace wh = floater::wlharness;
namespace xh = floater::xharness;
using namespace std::chrono_literals;

inline constexpr int kWindowSize = 200;
inline constexpr std::uint32_t kBackground = 0x336699;  // sway's
inline constexpr std::uint32_t kOrdinaryColour = 0x00A040;

// How the program reaches the compositor.
enum class Route { Native, XWayland };
std::ostream& operator<<(std::ostream& out, Route route);

class SwayTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Whether the test runs X programs, so its sway needs XWayland.
    [[nodiscard]] virtual bool needsXWayland() const { return false; }
    // The output's pixels per logical unit; its logical size is 800 x 600 at every scale.
    [[nodiscard]] virtual int outputScale() const { return 1; }
    void TearDown() override;

    [[nodiscard]] wh::SwaySession& sway() { return *sway_; }
    // The program's current folder; its frames go in gif/ below it.
    [[nodiscard]] std::filesystem::path runDir() const { return temp_.path() / "work"; }
    [[nodiscard]] std::filesystem::path gif() const { return runDir() / "gif"; }

    // Starts the program the given way in runDir().
    [[nodiscard]] xh::Process startFloater(Route route);
    // Through XWayland the see-through pixels are seen only where the window has an alpha
    // channel (sway applies no X shapes): whether the program's X window has a 32-bit
    // visual, once it is there.
    [[nodiscard]] bool xWindowHasAlpha(xh::Process& floater);

    // Starts an ordinary window of kOrdinaryColour and waits until it is shown.
    [[nodiscard]] xh::Process startOrdinaryWindow();

    // Waits until the output shows `picture` as the program's window at `at` (logical) over
    // `beneath`, see-through where it is white, each pixel of it a block of the output's
    // scale; "" then, else what differed last.
    std::string awaitPicture(const xtest::Picture& picture, xh::Point at, std::uint32_t beneath);

    // Where a 200 x 200 window centred on the output is, in logical units.
    [[nodiscard]] xh::Point centre() const;

  private:
    xh::TempDir temp_{"floater-wltest"};
    std::optional<wh::SwaySession> sway_;
};

// What a failed test leaves behind of `session`: what its output shows and its logs.
void keepFailureArtifacts(const wh::Compositor& session);

// A figure with see-through white inside it, a near-white patch (shown: only pure white is
// see-through) and coloured corner pixels.
[[nodiscard]] xtest::Picture testFigure();
inline constexpr xh::Point kOnTheFigure{50, 40};
inline constexpr xh::Point kOnTheNearWhitePatch{65, 155};
inline constexpr xh::Point kInTheFiguresHole{100, 100};

// The differences between `shot` (the whole output) and `picture` shown at `at` over a
// plain `beneath`, as text; "" when there are none. `at` and the picture's pixels are
// `scale` screen pixels each way.
std::string pictureMismatch(const xh::Image& shot, const xtest::Picture& picture, xh::Point at,
                            std::uint32_t beneath, int scale = 1);

// What `wlprobe inputmap` prints over the window showing `picture`: '#' on its non-white
// pixels, '.' on the see-through ones.
// Rows `top` to `top + rows` of the window; the whole window by default.
std::string expectedInputMap(const xtest::Picture& picture, int top = 0, int rows = kWindowSize);

// The report box on screen: its face colour and its OK button's accent-coloured border.
inline constexpr std::uint32_t kBoxFace = 0xF0F0F0;
inline constexpr std::uint32_t kBoxAccent = 0x0078D7;
// The OK button's border rectangle in `shot`, if a box is seen.
[[nodiscard]] std::optional<xh::Rect> okButton(const xh::Image& shot);

// The program's path (the build's floater).
std::string floaterBinary();

}  // namespace floater::wltest
