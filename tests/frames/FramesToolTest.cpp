// floater-frames on a table of small inputs it must get right, each checked pixel by pixel
// on the 20 files it writes: composition of GIF and APNG frames, fitting into 200 x 200,
// floater's colour rules and the timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FramesRun.h"
#include "InputPictures.h"
#include "SampleInputs.h"
#include "support/BmpWriter.h"
#include "xharness/TempDir.h"

namespace floater::testing {
namespace {

namespace fs = std::filesystem;

// The window has no alpha, so this value stands for nothing there; visible white must therefore
// come out as a different colour for the test to tell them apart.
constexpr std::uint32_t kSeeThrough = 0xFFFFFF;

// Drops alpha and puts red in the high byte, the layout of WindowPixels: {200, 30, 40} becomes
// 0xC81E28.
std::uint32_t Packed(Rgba8 c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

// What the figure shows at (x, y) of input frame `frame`; nothing where it is see-through.
using FigurePixel = std::function<std::optional<Rgba8>(int frame, int x, int y)>;

// One row of the table. The expected window is worked out from it pixel by pixel: frameOf turns an
// output number into an input frame, and figure is then asked for that frame's pixel in
// coordinates relative to (x, y).
struct Case {
    std::string name;
    // Writes the input under `folder` and returns its name relative to that folder, which the test
    // appends to the command line after the options.
    std::function<std::string(const fs::path& folder)> writeInput;  // gives the argument
    std::vector<std::string> options;
    // Also the bounds of the check: figure is asked only inside this rectangle, and all pixels
    // outside it must be see-through. A centred 60 x 40 figure lands at ((200 - 60) / 2, (200 -
    // 40) / 2) = (70, 80).
    int x, y, width, height;                 // where the figure lands in the window
    // Both numbers count from 0, so output 0 is gif/1.bmp.
    std::function<int(int output)> frameOf;  // the input frame each output frame shows
    FigurePixel figure;
    // Searched for as a substring of stdout, so it may be just the end or the middle of a line.
    std::string report;     // a part of what the tool prints
    // Left empty, it means that stderr must be empty too, so a row without a warning also checks
    // that the tool stays quiet.
    std::string warning{};  // what it says on stderr, after "floater-frames: "
};

// Padded to six digits so that dark colours stay readable: 0x00000A prints as 00000a.
std::string Hex(std::uint32_t colour) {
    std::ostringstream out;
    out << std::hex << std::setw(6) << std::setfill('0') << colour;
    return out.str();
}

// Pure white that is visible turns (254, 254, 254).
std::uint32_t Shown(Rgba8 c) { return Packed(c) == kSeeThrough ? 0xFEFEFE : Packed(c); }

// Compares one whole output frame with what the case expects and returns "" when they agree.
// Otherwise it gives the number of wrong pixels and describes only the first in row order, which
// keeps a failure that touches thousands of pixels to one line.
std::string FirstDifference(const Case& c, int output, const WindowPixels& got) {
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            std::uint32_t want = kSeeThrough;
            if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) {
                // The figure knows nothing of the window, so window coordinates are shifted by the
                // landing corner first.
                const auto p = c.figure(c.frameOf(output), x - c.x, y - c.y);
                if (p) want = Shown(*p);
            }
            // Rows are stored one after another from the top, 200 values each.
            const std::uint32_t have = got[static_cast<std::size_t>(y) * 200 + x];
            // The order matters: the count goes up only when the colours differ, and because the
            // old value is tested, only the first mismatch (old value 0) gets as far as being
            // described.
            if (have == want || wrong++ > 0) continue;
            first << "(" << x << ", " << y << ") is " << Hex(have) << " instead of " << Hex(want);
        }
    }
    if (wrong == 0) return "";
    std::ostringstream difference;
    // Counted from 1 here to match the file names, so output 0 is reported as frame 1 and found in
    // gif/1.bmp.
    difference << "frame " << output + 1 << ": " << wrong << " pixels differ, the first "
               << first.str();
    return difference.str();
}

// The input frame on show at `moment` ms, with these frame lengths, looping.
int FrameAtMoment(const std::vector<int>& delays, int moment) {
    // The lengths must add up to more than zero, as the sum is the divisor of the wrap below.
    int loop = 0;
    for (int d : delays) loop += d;
    moment %= loop;
    // Takes whole frames off the moment until the rest falls inside one. With {100, 200, 300} and
    // 330: 330 - 100 = 230, 230 - 200 = 30, and 30 < 300 gives frame 2. A moment exactly on a
    // border belongs to the later frame, so 100 gives frame 1.
    for (std::size_t i = 0; i < delays.size(); ++i) {
        if (moment < delays[i]) return static_cast<int>(i);
        moment -= delays[i];
    }
    // Not reached with the tables used here: after the wrap the moment is smaller than the sum of
    // the lengths.
    return -1;
}

// Only wraps the colour and leaves its alpha alone. It gives conditional expressions and lambdas
// the optional type, which a plain Rgba8 beside std::nullopt would not.
std::optional<Rgba8> Opaque(Rgba8 c) { return c; }

// --- the inputs -----------------------------------------------------------------------------

std::optional<Rgba8> DisposalGifPixel(int frame, int x, int y) {
    // The red left half of the 60 x 40 picture, which each later frame is expected to be drawn on
    // afresh; the right half is see-through.
    const std::optional<Rgba8> half = x < 30 ? Opaque(kRed) : std::nullopt;
    switch (frame) {
        // A green square in the clear half. Frame 2 falls back to `half` there, so a tool that
        // fails to dispose of the square is caught.
        case 1:
            return x >= 30 && x < 50 && y >= 10 && y < 30 ? Opaque(kGreen) : half;
        // A blue 10 x 10 patch over the red with one see-through pixel at (15, 5), where the red
        // beneath must still show.
        case 2:
            return x >= 10 && x < 20 && y < 10 && !(x == 15 && y == 5) ? Opaque(kBlue) : half;
        // Visible white in the bottom right corner: Shown makes it 0xFEFEFE, so it must not come
        // out as see-through. The blue patch of frame 2 is gone by now.
        case 3:
            return x >= 50 && y >= 30 ? Opaque({255, 255, 255, 255}) : half;
        default:
            return half;
    }
}

std::optional<Rgba8> OffsetsApngPixel(int frame, int x, int y) {
    // Red over 40 x 40 except for a clear 20 x 20 top left corner.
    const std::optional<Rgba8> first = x < 20 && y < 20 ? std::nullopt : Opaque(kRed);
    // From frame 2 on the lower right quarter is clear as well, so red is left only in the upper
    // right and lower left quarters.
    const std::optional<Rgba8> cleared = x >= 20 && y >= 20 ? std::nullopt : first;
    switch (frame) {
        case 0:
            return first;
        // Green covers the right half of the lower right quarter; from the next frame on that
        // whole quarter is expected to be clear, green and red alike.
        case 1:
            return x >= 30 && y >= 20 ? Opaque(kGreen) : first;
        // Blue appears in the clear corner, and only in this frame: frame 3 goes back to `cleared`
        // there.
        case 2:
            return x < 10 && y < 10 ? Opaque(kBlue) : cleared;
        // A 10 x 10 hole in the red at the top right corner: this frame takes pixels away instead
        // of adding them.
        default:
            return x >= 30 && y < 10 ? std::nullopt : cleared;
    }
}

// An APNG of 40 x 20 whose default image (blue) is not part of the animation: red, then
// `second` (green all over unless given), its acTL chunks as `control` says.
std::string HiddenDefaultApngWith(const fs::path& folder, const ApngControl& control,
                                  const ApngFrame& second = {Picture8(40, 20, kGreen), 0, 0, 1, 10,
                                                             0, 0}) {
    // Blue occurs in neither default animation frame, so a blue window shows at once that the
    // default image was used.
    const Picture8 fallback(40, 20, kBlue);
    WriteApng(folder / "in.png", 40, 20, {{Picture8(40, 20, kRed), 0, 0, 1, 10, 0, 0}, second},
              &fallback, control);
    return "in.png";
}

// A wrapper that takes just the folder, as Case::writeInput calls it; default arguments are lost
// when a function is stored in a std::function.
std::string HiddenDefaultApng(const fs::path& folder) { return HiddenDefaultApngWith(folder, {}); }

// 50 x 50 in 10-pixel checks, enlarged four times: each pixel becomes a 4 x 4 block.
std::string ChecksPng(const fs::path& folder) {
    Picture8 p(50, 50, kClear);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            // The colour carries the position, at most 5 * 49 = 245, so a check that is shifted or
            // mirrored shows up as a wrong colour and not only at its edges.
            if ((x / 10 + y / 10) % 2 == 0)
                p.at(x, y) = {static_cast<std::uint8_t>(5 * x), static_cast<std::uint8_t>(5 * y),
                              77, 255};
        }
    }
    WritePng(folder / "checks.png", p);
    return "checks.png";
}

std::optional<Rgba8> EnlargedChecksPixel(int, int x, int y) {
    // Integer division undoes the enlargement: window columns 40 to 43 all come from source column
    // 10. The check and colour formulas below must stay the same as those in ChecksPng.
    const int sx = x / 4, sy = y / 4;
    if ((sx / 10 + sy / 10) % 2 != 0) return std::nullopt;
    return Rgba8{static_cast<std::uint8_t>(5 * sx), static_cast<std::uint8_t>(5 * sy), 77, 255};
}

// Delays of 0, 1 and 5 hundredths: the first two are shown for 100 ms, as browsers do.
std::string ZeroDelaysGif(const fs::path& folder) {
    // Entry 0 is not used, as frame i is filled with index i + 1. The case compares with
    // kStripes[i], so entries 1 to 3 have to match its first three colours.
    const std::vector<Rgb8> palette{{0, 0, 0}, {200, 30, 40}, {20, 160, 60}, {30, 60, 200}};
    std::vector<GifFrame> frames;
    // The first two count as 100 ms each and the third stays at 50 ms, which makes the 0.25 s loop
    // that the case looks for in the report.
    const int delays[] = {0, 1, 5};
    for (int i = 0; i < 3; ++i) {
        // 900 indices fill the 30 x 30 frame, and the closing -1 leaves it without a transparent
        // index.
        frames.push_back(
            {0, 0, 30, 30, std::vector<std::uint8_t>(900, std::uint8_t(i + 1)), 1, delays[i], -1});
    }
    WriteGif(folder / "fast.gif", 30, 30, palette, frames);
    return "fast.gif";
}

// Builds the expectation for one threshold, so the same picture serves two cases: 128 for the
// default, and 26 for 10%, as a tenth of 255 is 25.5 and alpha is a whole number.
FigurePixel SoftAlphaPixel(int threshold) {
    return [threshold](int, int x, int y) -> std::optional<Rgba8> {
        // An alpha equal to the threshold stays visible. Alpha depends on the column alone, so
        // both rows lose the same pixels.
        if (kAlphas[x] < threshold) return std::nullopt;
        // What stays visible has its full colour, not one faded by its alpha; the white second row
        // must show as 0xFEFEFE.
        return y == 0 ? Rgba8{10, 20, 30, 255} : Rgba8{255, 255, 255, 255};
    };
}

// 50 x 50: a red face with pure-white eyes on a clear background.
std::string WhiteEyesPng(const fs::path& folder) {
    Picture8 p(50, 50, kClear);
    // The face goes first, since the eyes are painted over it.
    p.fill(10, 10, 30, 30, kRed);
    // The eyes have the very colour that means see-through in the window, so without the shift to
    // 0xFEFEFE they would be holes in the face.
    p.fill(15, 15, 5, 5, {255, 255, 255, 255});
    p.fill(30, 15, 5, 5, {255, 255, 255, 255});
    WritePng(folder / "face.png", p);
    return "face.png";
}

std::optional<Rgba8> WhiteEyesPixel(int, int x, int y) {
    // Tested before the face, because both eyes lie inside its rectangle.
    const bool eye = y >= 15 && y < 20 && ((x >= 15 && x < 20) || (x >= 30 && x < 35));
    if (eye) return Rgba8{255, 255, 255, 255};
    if (x >= 10 && x < 40 && y >= 10 && y < 40) return kRed;
    return std::nullopt;
}

// 400 x 300 in 2 x 2 blocks: whole, half of them clear (left column kept), a quarter kept, or
// all clear; every tenth column of blocks pure white.
Rgba8 BlockColour(int bx, int by) {
    // Puts visible white into the scaled picture too, at block columns 9, 19, 29 and so on.
    if (bx % 10 == 9) return {255, 255, 255, 255};
    // Block numbers stay below 200 and 150 and fit a byte as they are; the mixed blue does not and
    // is wrapped: block (198, 149) gives 1386 + 447 = 1833, and 1833 & 0xFF is 41.
    return {static_cast<std::uint8_t>(bx), static_cast<std::uint8_t>(by),
            static_cast<std::uint8_t>((bx * 7 + by * 3) & 0xFF), 255};
}

std::string LargePng(const fs::path& folder) {
    Picture8 p(400, 300);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            // The scale is exactly one half, so each 2 x 2 block becomes one window pixel. The
            // four kinds run along the diagonals, which puts different coverages side by side.
            const int bx = x / 2, by = y / 2, kind = (bx + by) % 4;
            // Kind 0 keeps four pixels, kind 1 two, kind 2 one and kind 3 none.
            const bool kept =
                kind == 0 || (kind == 1 && x % 2 == 0) || (kind == 2 && x % 2 == 0 && y % 2 == 0);
            p.at(x, y) = kept ? BlockColour(bx, by) : kClear;
        }
    }
    WritePng(folder / "large.png", p);
    return "large.png";
}

// Here x and y are block numbers already, so the kind is the same sum as in LargePng without the
// halving.
std::optional<Rgba8> LargePngPixel(int, int x, int y) {
    const int kind = (x + y) % 4;  // half-covered blocks keep their colour; a quarter is too little
    if (kind >= 2) return std::nullopt;
    // The unmixed block colour is expected even where half the block is clear, so the clear pixels
    // must not tint the average.
    return BlockColour(x, y);
}

// 30 x 30, three solid frames of 100, 200 and 300 ms.
std::string ThreeFramesGif(const fs::path& folder) {
    // The frames use entries 1 to 3, which must match the first three of kStripes, as the cases
    // compare with those.
    const std::vector<Rgb8> palette{{0, 0, 0}, {200, 30, 40}, {20, 160, 60}, {30, 60, 200}};
    std::vector<GifFrame> frames;
    for (int i = 0; i < 3; ++i) {
        // GIF delays are in hundredths of a second, so 10, 20 and 30 here.
        frames.push_back({0, 0, 30, 30, std::vector<std::uint8_t>(900, std::uint8_t(i + 1)), 1,
                          10 * (i + 1), -1});
    }
    WriteGif(folder / "three.gif", 30, 30, palette, frames);
    return "three.gif";
}

// For i from 0 to 49 red runs from 0 to 245 and green from 250 down to 5, so nothing wraps and no
// two frames look alike.
Rgba8 FiftyColour(int i) {
    return {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(250 - i * 5), 100, 255};
}

// 20 x 20, fifty solid frames of 40 ms, each its own colour.
std::string FiftyFramesGif(const fs::path& folder) {
    std::vector<Rgb8> palette;
    std::vector<GifFrame> frames;
    for (int i = 0; i < 50; ++i) {
        const Rgba8 c = FiftyColour(i);
        palette.push_back({c.r, c.g, c.b});
        // Frame i uses palette entry i, added just above. The loop is 50 * 40 = 2000 ms, so
        // outputs lie 100 ms or 2.5 frames apart, and output 3 shows frame 3 * 5 / 2 = 7.
        frames.push_back({0, 0, 20, 20, std::vector<std::uint8_t>(400, std::uint8_t(i)), 1, 4, -1});
    }
    WriteGif(folder / "fifty.gif", 20, 20, palette, frames);
    return "fifty.gif";
}

std::optional<Rgba8> MagickFolderPixel(int frame, int x, int y) {
    // Only the middle 10 x 10 of the 20 x 20 picture is painted; the margin must stay see-through.
    if (x < 5 || x >= 15 || y < 5 || y >= 15) return std::nullopt;
    return kStripes[frame];
}

std::optional<Rgba8> NumberedFolderPixel(int frame, int x, int y) {
    // Tested before the bounds, because the last picture fills all 20 x 20 while the others cover
    // just their top left quarter.
    if (frame == 3) return kYellow;
    if (x >= 10 || y >= 10) return std::nullopt;
    return kStripes[frame];
}

// --- files as some writers and cut downloads leave them -------------------------------------

// ThreeFramesGif with its last `count` bytes gone.
std::string CutThreeFramesGif(const fs::path& folder, std::size_t count) {
    // Starts from a complete, valid file, so the missing tail is the only thing wrong with it.
    ThreeFramesGif(folder);
    Bytes bytes = ReadBytes(folder / "three.gif");
    // `count` must not exceed the file size, or the unsigned subtraction wraps. A count of 1 takes
    // just the GIF trailer, so all three frames are still expected, along with a warning.
    bytes.resize(bytes.size() - count);
    WriteBytes(folder / "three.gif", bytes);
    return "three.gif";
}

// Cut inside its third frame's data: the first two frames came whole.
std::string ThreeFramesGifCutInTheThird(const fs::path& folder) {
    ThreeFramesGif(folder);
    Bytes bytes = ReadBytes(folder / "three.gif");
    // Measured from the end of the second frame, so the cut cannot touch the first two whatever
    // their data is. The expected loop shrinks from 600 to 300 ms.
    bytes.resize(GifFrameEnd(folder / "three.gif", 2) + 24);  // control, descriptor, 5 of data
    WriteBytes(folder / "three.gif", bytes);
    return "three.gif";
}

// The codes of its third frame made nonsense, its sub-blocks left whole: giflib finds the
// damage only when it decodes that frame.
std::string ThreeFramesGifDamagedInTheThird(const fs::path& folder) {
    ThreeFramesGif(folder);
    Bytes bytes = ReadBytes(folder / "three.gif");
    // Skips the 8-byte graphic control extension, the 10-byte image descriptor, the LZW code size
    // and the length of the first sub-block, and so lands on the first byte of codes.
    const std::size_t data = GifFrameEnd(folder / "three.gif", 2) + 8 + 10 + 1 + 1;
    // The length byte before these six is left as it is; changing it would break the walk over the
    // sub-blocks and test a different failure.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(data), 6, 0xFF);
    WriteBytes(folder / "three.gif", bytes);
    return "three.gif";
}

// Writes three solid frames of 100, 200 and 300 ms with the given oddities. `levels` holds one
// index for each frame and so needs at least three entries.
std::string OddThreeFramesGif(const fs::path& folder, const GifOddities& oddities,
                              const std::vector<std::uint8_t>& levels) {
    std::vector<GifFrame> frames;
    frames.reserve(3);
    for (int i = 0; i < 3; ++i) {
        frames.push_back(
            {0, 0, 30, 30, std::vector<std::uint8_t>(900, levels[i]), 1, 10 * (i + 1), -1});
    }
    WriteGif(folder / "odd.gif", 30, 30, {{0, 0, 0}, {200, 30, 40}, {20, 160, 60}, {30, 60, 200}},
             frames, oddities);
    return "odd.gif";
}

// Shared by the input and its expected colours. All but the first three palette entries are
// missing for such indices, and none is 255, so no grey is shifted to 0xFEFEFE.
constexpr std::uint8_t kGreyLevels[] = {40, 120, 250};

// Bytes that are no record between the first and second frames, as some encoders leave.
std::string StrayBytesGif(const fs::path& folder) {
    ThreeFramesGif(folder);
    Bytes bytes = ReadBytes(folder / "three.gif");
    // The offset just after the first frame, where a reader looks for the next record.
    const auto at = static_cast<std::ptrdiff_t>(GifFrameEnd(folder / "three.gif", 1));
    // None of these is a byte that starts a GIF record (0x21, 0x2C or 0x3B), so the reader has to
    // step over them to find the second frame.
    bytes.insert(bytes.begin() + at, {0x00, 0x47, 0xFF});
    WriteBytes(folder / "three.gif", bytes);
    return "three.gif";
}

// A 10 x 10 screen under an interlaced 30 x 40 frame of row colours, then a frame that lies
// wholly beside the screen.
std::string FramesBeyondTheScreenGif(const fs::path& folder) {
    std::vector<Rgb8> palette;
    // The final true makes it interlaced, so cutting to the screen has to work on rows that are
    // stored out of order.
    GifFrame large{0, 0, 30, 40, {}, 1, 10, -1, true};
    for (int y = 0; y < 40; ++y) {
        // One palette entry for each of the 40 rows. Only rows 0 to 9 lie on the 10 x 10 screen,
        // so the repeat from row 30 on is never seen.
        const Rgba8 c = RowColour(y % 30);
        palette.push_back({c.r, c.g, c.b});
        for (int x = 0; x < 30; ++x) large.indices.push_back(static_cast<std::uint8_t>(y));
    }
    // Column 12 lies past the 10 columns of the screen, so this frame counts and takes its time
    // but changes no pixel.
    const GifFrame beside{12, 0, 5, 5, std::vector<std::uint8_t>(25, 0), 1, 10, -1};
    WriteGif(folder / "beyond.gif", 10, 10, palette, {large, beside});
    return "beyond.gif";
}

// OffsetsApng cut inside the data of its fourth frame.
std::string OffsetsApngCutInTheLast(const fs::path& folder) {
    OffsetsApng(folder);
    Bytes bytes = ReadBytes(folder / "in.png");
    // An IEND chunk is 12 bytes (length, type and checksum of 4 each), and 2 more bytes leave half
    // a checksum. The fourth frame is then dropped, with three left.
    bytes.resize(bytes.size() - 12 - 2);  // IEND and the end of the last fdAT's checksum
    WriteBytes(folder / "in.png", bytes);
    return "in.png";
}

// HiddenDefaultApng with its acTL chunks as `control` says: not animated, so the default
// image (blue) is what shows.
std::string NotAnimatedApng(const fs::path& folder, const ApngControl& control) {
    return HiddenDefaultApngWith(folder, control);
}

// HiddenDefaultApng with a second frame that reaches past the canvas's right edge.
std::string ApngWithAFrameBeyondTheCanvas(const fs::path& folder) {
    // Columns 30 to 49 on a canvas 40 wide: the frame starts inside it and runs 10 columns over.
    return HiddenDefaultApngWith(folder, {}, {Picture8(20, 20, kGreen), 30, 0, 1, 10, 0, 0});
}

// A 4100 x 4100 screen, more than floater-frames composes at once: red all over, then a
// green strip over rows 4088 to 4099, across the last band's first row (4092).
std::string BandedGif(const fs::path& folder) {
    // Index 1 on all 16,810,000 pixels; the size is computed as size_t, the type the vector takes.
    const GifFrame red{0, 0,  4100, 4100, std::vector<std::uint8_t>(std::size_t{4100} * 4100, 1),
                       1, 10, -1};
    // The border at row 4092 leaves 4 of the strip's rows in one band and 8 in the last, so a slip
    // in either band changes the mix in the bottom window row.
    const GifFrame strip{0, 4088, 4100, 12, std::vector<std::uint8_t>(std::size_t{4100} * 12, 2),
                         1, 10,   -1};
    WriteGif(folder / "banded.gif", 4100, 4100, {{0, 0, 0}, {200, 30, 40}, {20, 160, 60}},
             {red, strip});
    return "banded.gif";
}

// Each window row covers 20.5 screen rows; the last holds 8.5 red ones and the 12 green.
std::optional<Rgba8> BandedGifPixel(int frame, int, int y) {
    // Window row 199 begins at screen row 199 * 20.5 = 4079.5, the only one that reaches the strip
    // at 4088.
    if (frame == 0 || y < 199) return kRed;
    // The average weighted by rows: red (200 * 8.5 + 20 * 12) / 20.5 = 94.6, green (30 * 8.5 + 160
    // * 12) / 20.5 = 106.1, blue (40 * 8.5 + 60 * 12) / 20.5 = 51.7, each rounded.
    return Rgba8{95, 106, 52, 255};
}

// InterlacedGif's rows as an interlaced PNG.
std::string InterlacedPng(const fs::path& folder) {
    Picture8 p(30, 30);
    for (int y = 0; y < 30; ++y) p.fill(0, y, 30, 1, RowColour(y));
    WriteInterlacedPng(folder / "rows.png", p);
    return "rows.png";
}

// BandedGif as an APNG: the green strip composed over the red.
std::string BandedApng(const fs::path& folder) {
    // The strip is opaque, so composing it over the red gives the same pixels as the GIF, and both
    // cases can share BandedGifPixel.
    WriteApng(folder / "banded.png", 4100, 4100,
              {{Picture8(4100, 4100, kRed), 0, 0, 1, 10, 0, 0},
               {Picture8(4100, 12, kGreen), 0, 4088, 1, 10, 0, 1}});
    return "banded.png";
}

// 20 x 20, 40 frames of 40 ms: red, then frames over the whole picture that are transparent
// but for one green pixel each, (i % 20, i / 20) for frame i, which stays. The timeline
// picks every second frame; the others still add their pixel.
bool SeeThroughFramePixel(int frame, int x, int y) {
    // The inverse of (i % 20, i / 20): pixel (3, 1) belongs to frame 23.
    const int i = y * 20 + x;
    // Frame 0 adds no dot, hence i >= 1. Output 1 shows frame 2, where (1, 0) must be green as
    // well although frame 1 was never picked.
    return i >= 1 && i <= frame;
}

std::string SeeThroughFramesGif(const fs::path& folder) {
    std::vector<GifFrame> frames{{0, 0, 20, 20, std::vector<std::uint8_t>(400, 1), 1, 4, -1}};
    for (int i = 1; i < 40; ++i) {
        // The closing 0 makes index 0 transparent, so the frame hides nothing beneath it.
        GifFrame f{0, 0, 20, 20, std::vector<std::uint8_t>(400, 0), 1, 4, 0};
        // Indices run row by row, so position i is pixel (i % 20, i / 20).
        f.indices[static_cast<std::size_t>(i)] = 2;
        frames.push_back(f);
    }
    WriteGif(folder / "dots.gif", 20, 20, {{0, 0, 0}, {200, 30, 40}, {20, 160, 60}}, frames);
    return "dots.gif";
}

std::string SeeThroughFramesApng(const fs::path& folder) {
    // 1/25 s is 40 ms, as in the GIF. The loop is 1600 ms, so outputs lie 80 ms or two frames
    // apart.
    std::vector<ApngFrame> frames{{Picture8(20, 20, kRed), 0, 0, 1, 25, 0, 0}};
    for (int i = 1; i < 40; ++i) {
        // The closing 1 blends the frame over what is there; with 0 its clear pixels would replace
        // the red and the earlier dots.
        ApngFrame f{Picture8(20, 20, kClear), 0, 0, 1, 25, 0, 1};
        f.picture.at(i % 20, i / 20) = kGreen;
        frames.push_back(f);
    }
    WriteApng(folder / "dots.png", 20, 20, frames);
    return "dots.png";
}

// The braces fill Case by position, so a new field in the middle of that struct would shift the
// values of every row here.
std::vector<Case> Cases() {
    // Four frames of equal length over 20 outputs, five each: outputs 5 to 9 show frame 1.
    const auto byFifths = [](int k) { return k / 5; };
    const auto constant = [](int) { return 0; };
    // For inputs whose frames are one colour all over, taken from kStripes by frame number.
    const auto solid = [](int frame, int, int) { return Opaque(kStripes[frame]); };
    return {
        {"TransparentGifWithDisposalAndOffsets",
         DisposalGif,
         {},
         70,
         80,
         60,
         40,
         byFifths,
         DisposalGifPixel,
         "in.gif: animated GIF, 4 frames of 60 x 40, 0.40 s a loop"},
        {"ApngWithOffsetsBlendAndDispose",
         OffsetsApng,
         {},
         80,
         80,
         40,
         40,
         byFifths,
         OffsetsApngPixel,
         "in.png: animated PNG, 4 frames of 40 x 40"},
        {"PngWithSoftAlphaAtHalf",
         SoftAlphaPng,
         {},
         95,
         99,
         10,
         2,
         constant,
         SoftAlphaPixel(128),
         "soft.png: PNG, 1 frame of 10 x 2"},
        {"PngWithSoftAlphaAtTenPercent",
         SoftAlphaPng,
         {"--alpha-threshold", "10%"},
         95,
         99,
         10,
         2,
         constant,
         SoftAlphaPixel(26),
         "figure: 10 x 2 centred in 200 x 200"},
        {"WhiteInsideAt50x50TopLeft",
         WhiteEyesPng,
         {"--top-left"},
         0,
         0,
         50,
         50,
         constant,
         WhiteEyesPixel,
         "figure: 50 x 50 at the top-left of 200 x 200"},
        {"Png400x300ScaledDown",
         LargePng,
         {},
         0,
         25,
         200,
         150,
         constant,
         LargePngPixel,
         "figure: 200 x 150 centred in 200 x 200 (scaled from 400 x 300)"},
        {"ThreeFramesOverOneLoop",
         ThreeFramesGif,
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             // A loop of 600 ms over 20 outputs is a step of 30 ms: outputs 0 to 3 (up to 90 ms)
             // show frame 0, 4 to 9 frame 1 and 10 to 19 frame 2, the 4, 6 and 10 repeats in the
             // report below.
             return FrameAtMoment({100, 200, 300}, k * 30);
         },
         solid,
         "frames: 1 1 1 1 2 2 2 2 2 2 3 3 3 3 3 3 3 3 3 3 (spread over one loop)"},
        {"ThreeFramesAtRealSpeed",
         ThreeFramesGif,
         {"--sample", "70ms"},
         85,
         85,
         30,
         30,
         [](int k) {
             // The step is fixed here, so the outputs run past one loop: output 9 is at 630 ms,
             // which wraps to 30 ms and shows frame 0 again.
             return FrameAtMoment({100, 200, 300}, k * 70);
         },
         solid,
         "(one every 70 ms)"},
        {"FiftyFrames",
         FiftyFramesGif,
         {},
         90,
         90,
         20,
         20,
         [](int k) { return k * 5 / 2; },
         [](int frame, int, int) { return Opaque(FiftyColour(frame)); },
         "animated GIF, 50 frames of 20 x 20"},
        {"ApngWithAHiddenDefaultImage",
         HiddenDefaultApng,
         {},
         80,
         90,
         40,
         20,
         [](int k) { return k / 10; },
         [](int frame, int, int) { return Opaque(frame == 0 ? kRed : kGreen); },
         "animated PNG, 2 frames of 40 x 20"},
        {"EnlargedOnRequest",
         ChecksPng,
         {"--enlarge"},
         0,
         0,
         200,
         200,
         constant,
         EnlargedChecksPixel,
         "figure: 200 x 200 centred in 200 x 200"},
        {"DelaysUnder20msAsBrowsersShowThem",
         ZeroDelaysGif,
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             // Multiplying first keeps the 12.5 ms step from being cut to 12: output 16 is at 200
             // ms, frame 2, while 16 * 12 = 192 would still be frame 1.
             return FrameAtMoment({100, 100, 50}, k * 250 / 20);
         },
         solid,
         "0.25 s a loop"},
        {"ImageMagickFramesWithAlpha",
         MagickFolder,
         {},
         90,
         90,
         20,
         20,
         [](int k) {
             // Steps of 10.5 ms: output 6 falls at 63 ms in frame 0 and output 7 at 73 ms in frame
             // 1.
             return FrameAtMoment({70, 70, 70}, k * 210 / 20);
         },
         MagickFolderPixel,
         "magick: folder of pictures, 3 frames of 20 x 20"},
        {"BmpWithoutAlphaKeepsItsWhiteSeeThrough",
         OpaqueBmp,
         {},
         90,
         90,
         20,
         20,
         constant,
         [](int, int x, int y) -> std::optional<Rgba8> {
             // The white margin is expected to be see-through, not 0xFEFEFE: without alpha in the
             // file, white itself marks what is clear.
             if (x < 5 || x >= 15 || y < 5 || y >= 15) return std::nullopt;
             return Rgba8{10, 10, 10, 255};
         },
         "plain.bmp: picture, 1 frame of 20 x 20"},
        {"InterlacedGif",
         InterlacedGif,
         {},
         85,
         85,
         30,
         30,
         constant,
         [](int, int, int y) { return Opaque(RowColour(y)); },
         "rows.gif: GIF, 1 frame of 30 x 30"},
        {"FolderOfNumberedPictures",
         NumberedFolder,
         {},
         90,
         90,
         20,
         20,
         byFifths,
         NumberedFolderPixel,
         "walk: folder of pictures, 4 frames of 20 x 20"},
        {"GifCutOneByteBeforeItsEnd",
         [](const fs::path& f) { return CutThreeFramesGif(f, 1); },
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             // The same timing as for the whole file, since the cut costs no frame.
             return FrameAtMoment({100, 200, 300}, k * 30);
         },
         solid,
         "three.gif: animated GIF, 3 frames of 30 x 30",
         "three.gif: the GIF is cut short after frame 3; its first 3 frames are used"},
        {"GifCutInsideItsThirdFrame",
         ThreeFramesGifCutInTheThird,
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             // Only 300 ms are left to spread, 15 ms an output: output 6 (90 ms) is still frame 0
             // and output 7 (105 ms) is frame 1.
             return FrameAtMoment({100, 200}, k * 15);
         },
         solid,
         "three.gif: animated GIF, 2 frames of 30 x 30, 0.30 s a loop",
         "three.gif: the GIF is cut short after frame 2; its first 2 frames are used"},
        {"GifDamagedInsideItsThirdFrame",
         ThreeFramesGifDamagedInTheThird,
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             return FrameAtMoment({100, 200}, k * 15);
         },
         solid,
         "three.gif: animated GIF, 2 frames of 30 x 30, 0.30 s a loop",
         "three.gif: the GIF is damaged (Image is defective, decoding aborted) after frame 2; its "
         "first 2 frames are used"},
        {"GifWithCommentsWhoseFirstSubBlockIsEmpty",
         [](const fs::path& f) {
             // The table stays in place here, so 1, 2 and 3 are ordinary palette indices and the
             // colours those of kStripes.
             return OddThreeFramesGif(f, {false, true}, {1, 2, 3});
         },
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             return FrameAtMoment({100, 200, 300}, k * 30);
         },
         solid,
         "odd.gif: animated GIF, 3 frames of 30 x 30"},
        {"GifWithoutColourTablesShowsGreys",
         [](const fs::path& f) {
             // Without a colour table each index is expected to show as a grey of that level.
             return OddThreeFramesGif(f, {true, false},
                                      {kGreyLevels[0], kGreyLevels[1], kGreyLevels[2]});
         },
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             return FrameAtMoment({100, 200, 300}, k * 30);
         },
         [](int frame, int, int) {
             const std::uint8_t level = kGreyLevels[frame];
             return Opaque({level, level, level, 255});
         },
         "odd.gif: animated GIF, 3 frames of 30 x 30"},
        {"GifWithStrayBytesBetweenFrames",
         StrayBytesGif,
         {},
         85,
         85,
         30,
         30,
         [](int k) {
             return FrameAtMoment({100, 200, 300}, k * 30);
         },
         solid,
         "three.gif: animated GIF, 3 frames of 30 x 30"},
        {"GifFramesBeyondTheScreenAreCut",
         FramesBeyondTheScreenGif,
         {},
         95,
         95,
         10,
         10,
         byFifths,
         [](int, int, int y) { return Opaque(RowColour(y)); },
         "beyond.gif: animated GIF, 2 frames of 10 x 10"},
        {"ApngCutInsideItsLastFrame",
         OffsetsApngCutInTheLast,
         {},
         80,
         80,
         40,
         40,
         [](int k) {
             // The three whole frames of 100 ms make a 300 ms loop, so frame 3 of OffsetsApngPixel
             // is not asked for.
             return FrameAtMoment({100, 100, 100}, k * 15);
         },
         OffsetsApngPixel,
         "in.png: animated PNG, 3 frames of 40 x 40",
         "in.png: the PNG file is cut short after frame 3; its first 3 frames are used"},
        {"ApngWithItsAcTLAfterTheImageDataIsStill",
         [](const fs::path& f) {
             // One acTL, placed after the image data, where it no longer makes the file an
             // animation. No warning is expected.
             return NotAnimatedApng(f, {1, true, -1});
         },
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20"},
        {"ApngWithTwoAcTLIsStill",
         [](const fs::path& f) {
             // Two acTL chunks in the usual place; the file is treated as a still picture, again
             // without a warning.
             return NotAnimatedApng(f, {2, false, -1});
         },
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20"},
        {"GifScreenComposedInBands",
         BandedGif,
         {},
         0,
         0,
         200,
         200,
         [](int k) { return k / 10; },
         BandedGifPixel,
         "banded.gif: animated GIF, 2 frames of 4100 x 4100"},
        {"InterlacedPng",
         InterlacedPng,
         {},
         85,
         85,
         30,
         30,
         constant,
         [](int, int, int y) { return Opaque(RowColour(y)); },
         "rows.png: PNG, 1 frame of 30 x 30"},
        {"ApngCanvasComposedInBands",
         BandedApng,
         {},
         0,
         0,
         200,
         200,
         [](int k) { return k / 10; },
         BandedGifPixel,
         "banded.png: animated PNG, 2 frames of 4100 x 4100"},
        {"GifSeeThroughFramesNotPickedStillAddTheirPixels",
         SeeThroughFramesGif,
         {},
         90,
         90,
         20,
         20,
         [](int k) { return 2 * k; },
         [](int frame, int x, int y) {
             return Opaque(SeeThroughFramePixel(frame, x, y) ? kGreen : kRed);
         },
         "dots.gif: animated GIF, 40 frames of 20 x 20"},
        {"ApngFramesBlendedOverNotPickedStillAddTheirPixels",
         SeeThroughFramesApng,
         {},
         90,
         90,
         20,
         20,
         [](int k) { return 2 * k; },
         [](int frame, int x, int y) {
             return Opaque(SeeThroughFramePixel(frame, x, y) ? kGreen : kRed);
         },
         "dots.png: animated PNG, 40 frames of 20 x 20"},
        {"ApngCountingNoFramesIsStill",
         [](const fs::path& f) {
             // A single, well placed acTL whose frame count is 0.
             return NotAnimatedApng(f, {1, false, 0});
         },
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20"},
        // Animations that break the APNG rules show their default image, with a word why.
        {"ApngWithASequenceGapIsStill",
         [](const fs::path& f) { return NotAnimatedApng(f, {.sequenceSkippedAt = 1}); },
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20",
         "in.png: the animation breaks the APNG rules (its sequence numbers are out of order); "
         "its default image is used"},
        {"ApngCountingMoreFramesThanItHoldsIsStill",
         [](const fs::path& f) { return NotAnimatedApng(f, {.countedFrames = 3}); },
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20",
         "in.png: the animation breaks the APNG rules (its acTL counts 3 frames, and it holds "
         "2); its default image is used"},
        {"ApngWithAFrameBeyondTheCanvasIsStill",
         ApngWithAFrameBeyondTheCanvas,
         {},
         80,
         90,
         40,
         20,
         constant,
         [](int, int, int) { return Opaque(kBlue); },
         "in.png: PNG, 1 frame of 40 x 20",
         "in.png: the animation breaks the APNG rules (its frame 2 lies beyond the canvas); its "
         "default image is used"},
    };
}

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Case; without it
// a failure would print the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FramesToolTest : public ::testing::TestWithParam<Case> {};

// Writes the input, runs the tool on it in a fresh folder, then checks the exit code, stdout,
// stderr and all 20 frames, in that order.
TEST_P(FramesToolTest, WritesTheFramesPixelByPixel) {
    const Case& c = GetParam();
    const xharness::TempDir folder("floater-frames-test");
    std::vector<std::string> args = c.options;
    // Creates the file as well as naming it, so it has to come before the run.
    args.push_back(c.writeInput(folder.path()));
    const FramesRun run = RunFloaterFrames(folder.path(), args);
    // Stops here on failure, as there may be no frames to read; the later checks carry on, so one
    // run shows all that differs.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
    // Compared whole, final newline included, so a second or unexpected message fails too.
    EXPECT_EQ(run.err, c.warning.empty() ? "" : "floater-frames: " + c.warning + "\n");
    const std::vector<WindowPixels> frames = ReadWrittenFrames(folder.path());
    for (int k = 0; k < 20; ++k) {
        const std::string difference = FirstDifference(c, k, frames[static_cast<std::size_t>(k)]);
        // Checked per frame without stopping, so the log names each output that is wrong.
        EXPECT_EQ(difference, "");
    }
}

// The version is the project's, the one the packages carry; nothing is read or written.
TEST(FramesVersionTest, PrintsTheProjectsVersion) {
    const xharness::TempDir folder("floater-frames-test");
    const FramesRun run = RunFloaterFrames(folder.path(), {"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The macro must expand to a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(run.out, "floater-frames " FLOATER_PROJECT_VERSION "\n");
    // Holds only as long as neither the tool nor the run itself leaves a file in the folder, such
    // as captured output.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FramesToolTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores only, which binds each Case name in the
                             // table.
                             return info.param.name;
                         });

}  // namespace
}  // namespace floater::testing
