// The native figure and its box on an output scaled to 2 (headless sway): the surface keeps
// its logical size, and its buffer has the output's pixels, so the figure is 400 x 400
// screen pixels of 2 x 2 blocks and the box's text is drawn at twice the dpi, not enlarged.
// sway enlarges a buffer of scale 1 without smoothing, so for the figure the buffers the
// program makes are read from libwayland's trace of its requests as well.
#include <optional>
#include <regex>
#include <sstream>

#include "SwayTest.h"
#include "core/ReportLayout.h"
#include "platform/wayland/FontFace.h"
#include "platform/wayland/ReportCanvas.h"
#include "xharness/PollUntil.h"

namespace floater::wltest {
namespace {

namespace wl = floater::platform::wayland;

constexpr int kScale = 2;

class ScaledSwayTest : public SwayTest {
  protected:
    [[nodiscard]] int outputScale() const override { return kScale; }

    void setScale(int scale) {
        sway().swaymsg({"output", "HEADLESS-1", "scale", std::to_string(scale)});
    }
};

// The buffer scale the program last set and the size of the buffers it last made, from
// libwayland's trace of its requests (WAYLAND_DEBUG=1): "scale 2, 400 x 400".
std::string lastBuffers(const std::string& trace) {
    static const std::regex kSetScale(R"(\.set_buffer_scale\((\d+)\))");
    static const std::regex kBuffer(R"(\.create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),)");
    std::string scale = "1";
    std::string size = "none";
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), kSetScale);
         it != std::sregex_iterator(); ++it) {
        scale = (*it)[1];
    }
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), kBuffer);
         it != std::sregex_iterator(); ++it) {
        size = (*it)[1].str() + " x " + (*it)[2].str();
    }
    return "scale " + scale + ", " + size;
}

std::string buffersOfScale(int scale) {
    const int side = kWindowSize * scale;
    return "scale " + std::to_string(scale) + ", " + std::to_string(side) + " x " +
           std::to_string(side);
}

// Shown in blocks, see-through and click-through in logical units, dragged exactly; a
// change of the output's scale draws it anew at the new one where it was.
TEST_F(ScaledSwayTest, NativeFigureIsDrawnInBlocksOfTheOutputsScale) {
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = sway().start({floaterBinary()}, runDir(),
                                       {{"FLOATER_BACKEND", "wayland"}, {"WAYLAND_DEBUG", "1"}});
    const xh::Point at = centre();
    ASSERT_EQ(awaitPicture(testFigure(), at, kBackground), "");
    EXPECT_EQ(lastBuffers(floater.readStderr()), buffersOfScale(kScale));
    // A band across the figure's see-through middle and its diagonal: every pixel of the
    // whole window would be 40000 pointer moves for a program that traces each event.
    constexpr int kBandTop = 90;
    constexpr int kBandRows = 30;
    const std::string map =
        sway().probe({"inputmap", std::to_string(at.x), std::to_string(at.y + kBandTop),
                      std::to_string(kWindowSize), std::to_string(kBandRows)});
    EXPECT_EQ(map, expectedInputMap(testFigure(), kBandTop, kBandRows));
    sway().probe({"drag", std::to_string(at.x + kOnTheFigure.x),
                  std::to_string(at.y + kOnTheFigure.y), "100", "50", "10"});
    const xh::Point moved{at.x + 100, at.y + 50};
    EXPECT_EQ(awaitPicture(testFigure(), moved, kBackground), "");
    for (const int scale : {1, kScale}) {
        setScale(scale);
        std::string mismatch;
        xh::pollUntil([&] {
            mismatch =
                pictureMismatch(sway().screenshot(), testFigure(), moved, kBackground, scale);
            return mismatch.empty();
        });
        EXPECT_EQ(mismatch, "") << "at scale " << scale;
        EXPECT_TRUE(xh::pollUntil([&] {
            return lastBuffers(floater.readStderr()) == buffersOfScale(scale);
        })) << lastBuffers(floater.readStderr());
    }
    EXPECT_EQ(floater.stop(), 0);
}

// A point as lastMargins() tells it.
std::string pointText(int x, int y) {
    std::ostringstream text;
    text << "(" << x << ", " << y << ")";
    return text.str();
}

// Where the program last put its figure, from its requests' trace: "(left, top)".
std::string lastMargins(const std::string& trace) {
    static const std::regex kMargin(R"(\.set_margin\((\d+), 0, 0, (\d+)\))");
    std::string at = "nowhere";
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), kMargin);
         it != std::sregex_iterator(); ++it) {
        at = pointText(std::stoi((*it)[2]), std::stoi((*it)[1]));
    }
    return at;
}

// At 150 % the compositor tells the scale rounded up, 2, and places surfaces in the output's
// logical size, which is not its mode halved: the figure is drawn at 2 and centred in that
// size.
TEST_F(ScaledSwayTest, NativeFigureAtAFractionalScaleIsDrawnAtItRoundedUpAndCentred) {
    sway().swaymsg({"output", "HEADLESS-1", "scale", "1.5"});
    const std::string outputs = sway().swaymsg({"-t", "get_outputs"});
    std::smatch rect;
    ASSERT_TRUE(std::regex_search(
        outputs, rect,
        std::regex(R"("rect": \{\s*"x": 0,\s*"y": 0,\s*"width": (\d+),\s*"height": (\d+))")))
        << outputs;
    const int width = std::stoi(rect[1]);
    const int height = std::stoi(rect[2]);
    const std::string centred = pointText((width - kWindowSize) / 2, (height - kWindowSize) / 2);
    xtest::writeEveryFrame(gif(), testFigure());
    xh::Process floater = sway().start({floaterBinary()}, runDir(),
                                       {{"FLOATER_BACKEND", "wayland"}, {"WAYLAND_DEBUG", "1"}});
    EXPECT_TRUE(xh::pollUntil([&] {
        const std::string trace = floater.readStderr();
        return lastBuffers(trace) == buffersOfScale(kScale) && lastMargins(trace) == centred &&
               trace.find(".commit()") != std::string::npos;
    })) << lastBuffers(floater.readStderr())
        << " at " << lastMargins(floater.readStderr()) << ", not " << centred;
    EXPECT_EQ(floater.stop(), 0);
}

// The box for `text` as it is to look at `scale`: laid out at 96 dpi, drawn at 96 x scale.
xh::Image referenceBox(const std::string& text, int scale) {
    constexpr const char* kFont = "sans-serif:size=10";
    const wl::FontFace font(kFont);
    const core::ReportLayout layout = core::LayOutReport(text, "OK", font.Metrics(), font.Width());
    const wl::FontFace sharp(kFont, wl::FontFace::kDpi * scale);
    xh::Image box(layout.width * scale, layout.height * scale);
    wl::PaintReport({box.pixels, box.width, box.height}, layout, sharp, false, scale);
    for (std::uint32_t& pixel : box.pixels) pixel &= 0xFFFFFFU;
    return box;
}

// Where `shot` differs from `box` placed so that their OK buttons meet, or from the output's
// background in a band of 2 pixels around it; "" when nowhere.
std::string boxMismatch(const xh::Image& shot, const xh::Image& box) {
    const auto shown = okButton(shot);
    const auto drawn = okButton(box);
    if (!shown || !drawn) return "no OK button";
    const int left = shown->x - drawn->x;
    const int top = shown->y - drawn->y;
    int wrong = 0;
    std::ostringstream first;
    for (int y = -2; y < box.height + 2; ++y) {
        for (int x = -2; x < box.width + 2; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < box.width && y < box.height;
            const std::uint32_t expected = inside ? box.at(x, y) : kBackground;
            const std::uint32_t seen = shot.at(left + x, top + y);
            if (seen == expected) continue;
            if (wrong++ < 5) {
                first << " (" << x << "," << y << ") is " << std::hex << seen << " not " << expected
                      << std::dec << ";";
            }
        }
    }
    if (wrong == 0) return {};
    return std::to_string(wrong) + " pixels differ:" + first.str();
}

// Drawn at the scale it opens at, and anew at the one the output changes to.
TEST_F(ScaledSwayTest, NativeBoxIsDrawnAtTheOutputsScale) {
    xh::Process floater = startFloater(Route::Native);
    std::string line;
    ASSERT_TRUE(xh::pollUntil([&] {
        line = floater.readStderr();
        return line.find('\n') != std::string::npos;
    }));
    const std::string prefix = "floater: ";
    ASSERT_EQ(line.rfind(prefix, 0), 0U) << line;
    const std::string text = line.substr(prefix.size(), line.find('\n') - prefix.size());
    for (const int scale : {kScale, 1}) {
        if (scale != kScale) setScale(scale);
        const xh::Image box = referenceBox(text, scale);
        std::string mismatch;
        xh::pollUntil([&] {
            mismatch = boxMismatch(sway().screenshot(), box);
            return mismatch.empty();
        });
        EXPECT_EQ(mismatch, "") << "at scale " << scale;
    }
    EXPECT_EQ(floater.stop(), 0);
}

}  // namespace
}  // namespace floater::wltest
