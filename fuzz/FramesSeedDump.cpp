// frames_seed_dump DIR: writes, with the tests' own writers (tests/frames/InputPictures), the
// kinds of file the floater-frames tests feed the tool, as seeds for frames_fuzzer: GIFs with
// disposal, transparency, interlacing, empty comments and no colour tables, APNGs with
// offsets, blending, disposal and a hidden default image, PNGs, and cut copies of some.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "frames/InputPictures.h"

namespace {

namespace fs = std::filesystem;
using namespace floater::testing;

constexpr Rgba8 kRed{200, 30, 40, 255};
constexpr Rgba8 kGreen{20, 160, 60, 255};
constexpr Rgba8 kBlue{30, 60, 200, 255};
constexpr Rgba8 kClear{0, 0, 0, 0};

// Frames refer to these by position: 1, 2 and 3 have the same RGB as kRed, kGreen and kBlue.
const std::vector<Rgb8> kPalette{
    {0, 0, 0}, {200, 30, 40}, {20, 160, 60}, {30, 60, 200}, {255, 255, 255}};

std::vector<GifFrame> DisposalFrames() {
    GifFrame half{0, 0, 12, 8, {}, 1, 10, 0};
    // The 12 x 8 picture needs 96 indices; i % 12 is the column, so the left six are 1 and the
    // right six 0.
    for (int i = 0; i < 96; ++i) half.indices.push_back(i % 12 < 6 ? 1 : 0);
    const GifFrame square{6, 2, 4, 4, std::vector<std::uint8_t>(16, 2), 2, 10, 0};
    const GifFrame blue{2, 0, 3, 3, std::vector<std::uint8_t>(9, 3), 3, 0, 0};
    // Nine rows on the 8-row canvas that WriteGifs passes, so the last one falls below it.
    const GifFrame rows{0, 0, 12, 9, std::vector<std::uint8_t>(108, 4), 1, 5, -1, true};
    return {half, square, blue, rows};
}

void WriteGifs(const fs::path& dir) {
    WriteGif(dir / "disposal.gif", 12, 8, kPalette, DisposalFrames());
    WriteGif(dir / "odd.gif", 12, 8, kPalette, DisposalFrames(), {true, true});
    // The first picture overhangs the 4 x 4 canvas to the right and below; the second, starting at
    // column 6, lies wholly outside it.
    WriteGif(dir / "beyond.gif", 4, 4, kPalette,
             {{0, 0, 9, 7, std::vector<std::uint8_t>(63, 2), 1, 10, -1, true},
              {6, 0, 2, 2, std::vector<std::uint8_t>(4, 1), 1, 10, -1}});
    // Read back from disk, so this must follow the WriteGif of disposal.gif; the copy loses its
    // last nine bytes.
    const Bytes whole = ReadBytes(dir / "disposal.gif");
    WriteBytes(dir / "disposal-cut.gif", Bytes(whole.begin(), whole.end() - 9));
}

void WriteApngs(const fs::path& dir) {
    ApngFrame first{Picture8(8, 8, kRed), 0, 0, 1, 10, 0, 0};
    first.picture.fill(0, 0, 4, 4, kClear);
    // At (4, 4) it ends exactly at the canvas's corner. Its left two columns are clear over red,
    // where blending and replacing give different results.
    ApngFrame over{Picture8(4, 4, kGreen), 4, 4, 1, 10, 1, 1};
    over.picture.fill(0, 0, 2, 4, kClear);
    const ApngFrame blue{Picture8(2, 2, kBlue), 0, 0, 1, 10, 2, 0};
    WriteApng(dir / "offsets.png", 8, 8, {first, over, blue});
    const Picture8 fallback(8, 4, kBlue);
    const std::vector<ApngFrame> two{{Picture8(8, 4, kRed), 0, 0, 1, 10, 0, 0},
                                     {Picture8(8, 4, kGreen), 0, 0, 1, 10, 0, 0}};
    WriteApng(dir / "hidden.png", 8, 4, two, &fallback);
    // Same frames and fallback as hidden.png; only the last argument differs.
    WriteApng(dir / "late-actl.png", 8, 4, two, &fallback, {1, true, -1});
    const Bytes whole = ReadBytes(dir / "offsets.png");
    // A PNG's closing IEND chunk takes 12 bytes, so cutting 14 also removes two bytes of the
    // checksum before it.
    WriteBytes(dir / "offsets-cut.png", Bytes(whole.begin(), whole.end() - 14));
}

void WriteStills(const fs::path& dir) {
    Picture8 soft(10, 2);
    // Alpha climbs from 0 to 9 * 28 = 252, which still fits a byte.
    for (int x = 0; x < 10; ++x) soft.at(x, 0) = {10, 20, 30, static_cast<std::uint8_t>(x * 28)};
    WritePng(dir / "soft.png", soft);
    WritePng(dir / "opaque.png", Picture8(5, 3, {255, 255, 255, 255}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frames_seed_dump DIR\n");
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        // Accepts a folder that already exists; the writers below need it in place.
        fs::create_directories(dir);
        WriteGifs(dir);
        WriteApngs(dir);
        WriteStills(dir);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frames_seed_dump: %s\n", error.what());
        return 1;
    }
}
