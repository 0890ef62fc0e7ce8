/*
 * Starts a fresh desktop for each case, derives the region a picture should produce, and polls the
 * server until the window agrees. SetUp must run before desktop() or x(), since both dereference
 * the optional it fills.
 */
#include "ShapeFixture.h"

#include <iomanip>
#include <sstream>

#include "xharness/PollUntil.h"
#include "xharness/TestWindow.h"

namespace floater::xtest {

std::string shapeDesktopName(const ::testing::TestParamInfo<ShapeDesktop>& info) {
    return info.param.name;
}

bool visible(const Picture& p, int x, int y) {
    // The bounds are tested first, so a picture smaller than the window is not read past its edge.
    return x < p.width && y < p.height && p.at(x, y) != kWhite;
}

xh::Bitmap expectedMask(const Picture& p) {
    xh::Bitmap mask(kWindowSize, kWindowSize);
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) mask.set(x, y, visible(p, x, y));
    }
    return mask;
}

Picture scatteredPicture() {
    Picture p(kWindowSize, kWindowSize);
    for (int y = 0; y < kWindowSize; ++y) {
        // Rows start at 0, 1, 2 and repeat, with every third pixel set. No two touch within a row,
        // which makes 13334 runs against 5000 bytes at one bit per pixel.
        for (int x = (y * 7) % 3; x < kWindowSize; x += 3) p.set(x, y, 0x102030);
    }
    return p;
}

std::string hex(std::uint32_t value, int digits) {
    std::ostringstream out;
    out << std::hex << std::setw(digits) << std::setfill('0') << value;
    return out.str();
}

void ShapeFixture::SetUp() {
    desktop_.emplace(
        xh::TestDisplayOptions{.wm = GetParam().wm, .serverArgs = GetParam().serverArgs});
}

::testing::AssertionResult ShapeFixture::putWindowBelow(Window window) {
    const xh::Rect a = windowArea(x(), window);
    xh::TestWindow& below = desktop().createWindow(
        {{a.x - 20, a.y - 20, a.width + 40, a.height + 40}, kBelowColour, "below"});
    below.map();
    if (xh::pollUntil([&] { return x().isAbove(window, below.id()); })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the window below stays above the program's";
}

::testing::AssertionResult ShapeFixture::regionIs(Window window, int kind, const xh::Bitmap& want) {
    std::optional<xh::Bitmap> got;
    // Each poll overwrites got, so a failure prints the last region seen. An empty got never
    // equals want, and it is ruled out below before being dereferenced.
    if (xh::pollUntil([&] { return (got = x().shapeRegion(window, kind)) == want; })) {
        return ::testing::AssertionSuccess();
    }
    if (!got) return ::testing::AssertionFailure() << "the window is gone";
    return ::testing::AssertionFailure() << "region\n" << *got << "instead of\n" << want;
}

}  // namespace floater::xtest
