// Helpers shared by the fixture themes, and the collection of all of them.
#include "support/BmpFixtures.h"

#include <algorithm>
#include <utility>

namespace floater::testing {

// One entry for each index the bit count can express, so 4 bits give 16 colours and 8 bits give
// 256.
std::vector<std::uint32_t> FullPalette(std::uint16_t bitCount) {
    std::vector<std::uint32_t> palette(std::size_t{1} << bitCount);
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        palette[i] = IndexColour(i);
    }
    return palette;
}

std::vector<std::uint32_t> ColourPalette() { return {kColours.begin(), kColours.end()}; }

// The outcome keeps its default, Outcome::Picture. The visible size is the declared one cut to
// kFixtureMaxSide, so a width of 300 becomes 200, and the pixels passed in must match that visible
// size.
BmpFixture Picture(std::string name, Bytes file, std::int32_t width, std::int32_t height,
                   std::vector<std::uint32_t> pixels) {
    BmpFixture fixture;
    fixture.name = std::move(name);
    fixture.file = std::move(file);
    fixture.width = width;
    fixture.height = height;
    fixture.visibleWidth = std::min(width, kFixtureMaxSide);
    fixture.visibleHeight = std::min(height, kFixtureMaxSide);
    fixture.pixels = std::move(pixels);
    return fixture;
}

// Sizes stay 0 and the pixels empty, since a refused file has no picture to compare.
BmpFixture Failure(std::string name, Bytes file, Outcome outcome) {
    BmpFixture fixture;
    fixture.name = std::move(name);
    fixture.file = std::move(file);
    fixture.outcome = outcome;
    return fixture;
}

std::vector<BmpFixture> AllBmpFixtures() {
    std::vector<BmpFixture> all;
    // The themes are plain functions called in turn, so the fixtures keep this order.
    for (auto theme :
         {HeaderFixtures, PixelFormatFixtures, LayoutFixtures, RleFixtures, SizeFixtures}) {
        auto fixtures = theme();
        std::move(fixtures.begin(), fixtures.end(), std::back_inserter(all));
    }
    return all;
}

}  // namespace floater::testing
