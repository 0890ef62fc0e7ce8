// Small bitmap files covering every form the reader accepts and every way it must refuse
// one, each with the outcome it must have. Shared by the reader's unit tests and by the tool
// that writes them out as fuzzer seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/BmpWriter.h"

namespace floater::testing {

// The visible maximum every fixture's expectation assumes, as in the program.
constexpr std::int32_t kFixtureMaxSide = 200;

// NotValid and NotSupported both read "Bitmap image is not valid"; the reader tells them
// apart by its refusal's reason.
enum class Outcome { Picture, ReadError, NotValid, NotSupported };

struct BmpFixture {
    std::string name;  // a valid file name stem
    Bytes file;
    Outcome outcome = Outcome::Picture;
    // For a picture: the declared size, the visible size and its pixels, top row first.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t visibleWidth = 0;
    std::int32_t visibleHeight = 0;
    std::vector<std::uint32_t> pixels;
};

// Colours with every channel distinct, so a swapped or shifted channel shows.
inline constexpr std::array<std::uint32_t, 16> kColours = {
    0x0A0B0C, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF, 0xFEDCBA, 0x808080,
    0x010203, 0x7F7F00, 0x00C0C0, 0xC000C0, 0x404040, 0xFFFFFF, 0x102030, 0x203040};

// A distinct colour for every 8-bit index.
constexpr std::uint32_t IndexColour(std::uint32_t index) {
    return index << 16 | (255 - index) << 8 | (index ^ 0x5A);
}

std::vector<std::uint32_t> FullPalette(std::uint16_t bitCount);  // IndexColour(0 .. 2^bits-1)
std::vector<std::uint32_t> ColourPalette();                      // kColours

BmpFixture Picture(std::string name, Bytes file, std::int32_t width, std::int32_t height,
                   std::vector<std::uint32_t> pixels);
BmpFixture Failure(std::string name, Bytes file, Outcome outcome);

// The fixtures by theme, and all of them.
std::vector<BmpFixture> HeaderFixtures();
std::vector<BmpFixture> PixelFormatFixtures();
std::vector<BmpFixture> LayoutFixtures();
std::vector<BmpFixture> RleFixtures();
std::vector<BmpFixture> SizeFixtures();
std::vector<BmpFixture> AllBmpFixtures();

}  // namespace floater::testing
