// The fixture of the tests of the figure's shape and pixels: the program's own X server
// with a window manager and server options of the case's, a plain window to put under the
// figure, and the SHAPE region expected of a picture.
#pragma once

#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <optional>
#include <string>
#include <vector>

#include "TestFrames.h"
#include "xharness/Bitmap.h"

namespace floater::xtest {

inline constexpr std::uint32_t kBelowColour = 0x2E8B57;

// One desktop a shape test runs on. `composited`: what is on screen comes from a
// compositing manager, which also shows a window's alpha.
struct ShapeDesktop {
    const char* name;
    xh::WmKind wm;
    std::vector<std::string> serverArgs;
    bool composited = false;
};

std::string shapeDesktopName(const ::testing::TestParamInfo<ShapeDesktop>& info);

// Whether the program shows pixel (x, y) of `p` in its 200x200 window: inside the picture
// and not pure white.
[[nodiscard]] bool visible(const Picture& p, int x, int y);

// The window's SHAPE region for `p`: exactly its visible pixels.
[[nodiscard]] xh::Bitmap expectedMask(const Picture& p);

// A 200x200 picture of pixels strewn apart, so its shape has more runs than its bitmap has
// bytes.
[[nodiscard]] Picture scatteredPicture();

// `value` as `digits` hexadecimal digits.
[[nodiscard]] std::string hex(std::uint32_t value, int digits);

class ShapeFixture : public ::testing::TestWithParam<ShapeDesktop> {
  protected:
    void SetUp() override;
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_->x(); }

    // A plain window over the program's window and 20 px around it; success once the
    // program's window is stacked above it again.
    ::testing::AssertionResult putWindowBelow(Window window);

    // Polls until the window's region of `kind` is `want`.
    ::testing::AssertionResult regionIs(Window window, int kind, const xh::Bitmap& want);

  private:
    std::optional<xh::XDesktop> desktop_;
};

}  // namespace floater::xtest
