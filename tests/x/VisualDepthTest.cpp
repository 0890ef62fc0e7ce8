// The figure's colours on X screens of every depth: on a TrueColor screen (15, 16, 24 bits)
// each colour is the very pixel the server gives an ordinary client that allocates that
// colour, so the two look alike; on an 8-bit palette screen each is within a step of the
// program's colour cube. Pure white stays see-through and (254, 254, 254) is part of the
// figure on every screen.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdlib>
#include <sstream>

#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

constexpr int kPatch = 40;  // five patches a row
constexpr std::uint32_t kAlmostWhite = 0xFEFEFE;
constexpr std::uint32_t kPatchColours[] = {
    0xFF0000, 0x00FF00, 0x0000FF, kAlmostWhite, 0xB12BCA, 0x0C82FA, 0x808080,
    0x010203, 0xFAFBFC, 0x2E8B57, kWhite,       0x000000, 0x7F7F7F, 0x3F9FDF,
};
constexpr int kCubeStep = 51;  // 255 / 5: six levels a channel

xh::Rect patchArea(int index) {
    return {(index % 5) * kPatch, (index / 5) * kPatch, kPatch, kPatch};
}

Picture patchFrame() {
    Picture picture(kWindowSize, kWindowSize);
    int index = 0;
    for (const std::uint32_t colour : kPatchColours) {
        const xh::Rect area = patchArea(index++);
        picture.fill(area.x, area.y, area.width, area.height, colour);
    }
    return picture;
}

XColor queryColour(Display* display, unsigned long pixel) {
    XColor colour{};
    colour.pixel = pixel;
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    return colour;
}

bool withinCubeStep(const XColor& shown, std::uint32_t wanted) {
    const auto near = [](unsigned short have, std::uint32_t want8) {
        return std::abs(static_cast<int>(have >> 8U) - static_cast<int>(want8 & 0xFFU)) <=
               kCubeStep / 2 + 1;
    };
    return near(shown.red, wanted >> 16U) && near(shown.green, wanted >> 8U) &&
           near(shown.blue, wanted);
}

class VisualDepthTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        desktop_.emplace(xh::TestDisplayOptions{.wm = xh::WmKind::NoWm, .depth = GetParam()});
        writeEveryFrame(desktop_->runDir() / "gif", patchFrame());
    }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] Display* display() { return desktop_->x().display(); }

    [[nodiscard]] bool palette() {
        const int visualClass = DefaultVisual(display(), DefaultScreen(display()))->c_class;
        return visualClass != TrueColor && visualClass != DirectColor;
    }

    // What an ordinary client gets for `rgb` from the server.
    unsigned long allocatedPixel(std::uint32_t rgb) {
        XColor colour{};
        colour.red = static_cast<unsigned short>((rgb >> 16U) * 257U);
        colour.green = static_cast<unsigned short>(((rgb >> 8U) & 0xFFU) * 257U);
        colour.blue = static_cast<unsigned short>((rgb & 0xFFU) * 257U);
        colour.flags = DoRed | DoGreen | DoBlue;
        EXPECT_NE(
            XAllocColor(display(), DefaultColormap(display(), DefaultScreen(display())), &colour),
            0);
        return colour.pixel;
    }

    // Every patch but the white one as it should be; describes the first that is not.
    bool patchesRight(const xh::Image& shown, std::string& wrong) {
        int index = 0;
        for (const std::uint32_t colour : kPatchColours) {
            const xh::Rect area = patchArea(index++);
            if (colour == kWhite) continue;
            const std::uint32_t pixel = shown.at(area.x + kPatch / 2, area.y + kPatch / 2);
            const bool right = palette() ? withinCubeStep(queryColour(display(), pixel), colour)
                                         : pixel == allocatedPixel(colour);
            if (!right) {
                std::ostringstream text;
                text << "colour 0x" << std::hex << colour << " shows as pixel 0x" << pixel;
                if (!palette()) text << ", an ordinary client's is 0x" << allocatedPixel(colour);
                wrong = text.str();
                return false;
            }
        }
        return true;
    }

  private:
    std::optional<xh::XDesktop> desktop_;
};

TEST_P(VisualDepthTest, EveryColourShowsAsTheServerShowsItForAnOrdinaryClient) {
    const Floater f = startFloater(desktop());
    std::string wrong = "nothing shown";
    EXPECT_TRUE(xh::pollUntil([&] {
        return patchesRight(desktop().x().windowPixelValues(f.window), wrong);
    })) << wrong;
}

TEST_P(VisualDepthTest, PureWhiteIsSeeThroughAndAlmostWhiteIsNot) {
    const Floater f = startFloater(desktop());
    const xh::Rect almostWhite = patchArea(3);
    const xh::Rect white = patchArea(10);
    const auto shaped = [&] {
        const std::optional<xh::Bitmap> shape = desktop().x().shapeRegion(f.window, ShapeBounding);
        return shape && shape->at(almostWhite.x + 1, almostWhite.y + 1) &&
               !shape->at(white.x + 1, white.y + 1);
    };
    EXPECT_TRUE(xh::pollUntil(shaped));
}

INSTANTIATE_TEST_SUITE_P(Depths, VisualDepthTest, ::testing::Values(8, 15, 16, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace floater::xtest
