// On a desktop that states a higher dpi (Xft.dpi among the root's resources, as GNOME, KDE
// and Xfce set it for HiDPI screens) the figure keeps its apparent size and stays sharp: at
// 192 dpi its window is 400x400, each frame pixel a 2x2 block, its shape the frame's scaled,
// centred and dragged in screen pixels. The scale is the dpi / 96 rounded down (144 dpi shows
// the figure at its own size); the report box follows the dpi itself, fractions and all.
#include "ShapeFixture.h"
// After GoogleTest (see Floater.h).
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DragDesktop.h"
#include "ReportBoxes.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

constexpr int kScale = 2;  // at 192 dpi
constexpr int kScaledSize = kWindowSize * kScale;

// Sets the root's resources to `resources`, as xrdb does; the program reads them when it
// opens the display.
void setResources(const xh::XClient& x, const std::string& resources) {
    XChangeProperty(x.display(), x.root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    x.sync();
}

void stateDpi(const xh::XClient& x, const std::string& dpi) {
    setResources(x, "Xcursor.size:\t24\nXft.dpi:\t" + dpi + "\nXft.antialias:\t1\n");
}

xh::Rect centredOn(const xh::Rect& screen, int width, int height) {
    return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

// Colours that differ pixel by pixel (a shifted or smoothed block shows), lone pixels, an
// almost white patch, and white holes.
Picture blocks() {
    Picture p(kWindowSize, kWindowSize);
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 200; ++x) {
            p.set(x, y, std::uint32_t(x + 50) << 16 | std::uint32_t(y + 50) << 8 | 0x40);
        }
    }
    p.fill(150, 150, 10, 10, kWhite);
    p.fill(20, 40, 30, 30, 0xFEFEFE);
    p.set(10, 10, 0x102030);
    p.set(11, 12, 0xC04000);
    p.set(199, 0, 0x0000FF);
    return p;
}

xh::Bitmap scaledMask(const Picture& p) {
    xh::Bitmap mask(kScaledSize, kScaledSize);
    for (int y = 0; y < kScaledSize; ++y) {
        for (int x = 0; x < kScaledSize; ++x) mask.set(x, y, visible(p, x / kScale, y / kScale));
    }
    return mask;
}

struct DpiDesktop {
    const char* name;
    xh::WmKind wm;
    int depth;
    std::vector<std::string> serverArgs;
};

void PrintTo(const DpiDesktop& desktop, std::ostream* out) { *out << desktop.name; }

class HighDpiTest : public ::testing::TestWithParam<DpiDesktop> {
  protected:
    void SetUp() override {
        desktop_.emplace(xh::TestDisplayOptions{
            .wm = GetParam().wm, .depth = GetParam().depth, .serverArgs = GetParam().serverArgs});
        stateDpi(x(), "192");
    }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_->x(); }

    // The pixel an ordinary client gets for `rgb`: what the window must hold for it.
    std::uint32_t serverPixel(std::uint32_t rgb) {
        const auto known = pixels_.find(rgb);
        if (known != pixels_.end()) return known->second;
        XColor colour{};
        colour.red = static_cast<unsigned short>((rgb >> 16U) * 257U);
        colour.green = static_cast<unsigned short>(((rgb >> 8U) & 0xFFU) * 257U);
        colour.blue = static_cast<unsigned short>((rgb & 0xFFU) * 257U);
        Display* display = x().display();
        XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
        return pixels_[rgb] = static_cast<std::uint32_t>(colour.pixel);
    }

    // "" when every visible pixel of the window holds its frame pixel's colour, else the
    // first that does not.
    std::string blocksWrong(const xh::Image& own, const Picture& p) {
        if (own.width != kScaledSize || own.height != kScaledSize) return "no 400x400 window";
        for (int y = 0; y < kScaledSize; ++y) {
            for (int x = 0; x < kScaledSize; ++x) {
                if (!visible(p, x / kScale, y / kScale)) continue;
                const std::uint32_t want = serverPixel(p.at(x / kScale, y / kScale));
                if (own.at(x, y) == want) continue;
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                       hex(own.at(x, y), 6) + " instead of " + hex(want, 6);
            }
        }
        return "";
    }

    // "" when the screen shows the frame scaled over a window of kBelowColour.
    std::string screenWrong(const xh::Rect& area, const Picture& p) {
        const xh::Image shown = x().grabRoot(area);
        for (int y = 0; y < kScaledSize; ++y) {
            for (int x = 0; x < kScaledSize; ++x) {
                const bool in = visible(p, x / kScale, y / kScale);
                const std::uint32_t want = in ? p.at(x / kScale, y / kScale) : kBelowColour;
                if (shown.at(x, y) == want) continue;
                return "on screen at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                       hex(shown.at(x, y), 6) + " instead of " + hex(want, 6);
            }
        }
        return "";
    }

    ::testing::AssertionResult regionIs(Window window, int kind, const xh::Bitmap& want) {
        std::optional<xh::Bitmap> got;
        if (xh::pollUntil([&] {
                return (got = x().shapeRegion(window, kind, kScaledSize, kScaledSize)) == want;
            })) {
            return ::testing::AssertionSuccess();
        }
        if (!got) return ::testing::AssertionFailure() << "the window is gone";
        return ::testing::AssertionFailure() << "region\n"
                                             << got->sketch() << "instead of\n"
                                             << want.sketch();
    }

  private:
    std::optional<xh::XDesktop> desktop_;
    std::map<std::uint32_t, std::uint32_t> pixels_;
};

TEST_P(HighDpiTest, At192DpiTheWindowIsCentredAndTwiceAsBigWithEachPixelABlock) {
    const bool trueColour24 = GetParam().depth == 24;
    for (const auto& [what, picture] :
         {std::pair{"blocks", blocks()}, std::pair{"scattered", scatteredPicture()}}) {
        SCOPED_TRACE(what);
        writeEveryFrame(desktop().runDir() / "gif", picture);
        const Floater f = startFloater(desktop());
        const xh::Rect centred = centredOn(x().screenRect(), kScaledSize, kScaledSize);
        EXPECT_TRUE(xh::pollUntil([&] { return windowArea(x(), f.window) == centred; }))
            << "at " << windowArea(x(), f.window).x << ", " << windowArea(x(), f.window).y;
        const xh::Bitmap mask = scaledMask(picture);
        EXPECT_TRUE(regionIs(f.window, ShapeBounding, mask));
        EXPECT_TRUE(regionIs(f.window, ShapeInput, mask));
        std::string wrong;
        EXPECT_TRUE(xh::pollUntil([&] {
            return (wrong = blocksWrong(x().windowPixelValues(f.window), picture)).empty();
        })) << wrong;
        if (trueColour24) {
            xh::TestWindow& below = desktop().createWindow(
                {{centred.x - 20, centred.y - 20, centred.width + 40, centred.height + 40},
                 kBelowColour,
                 "below"});
            below.map();
            EXPECT_TRUE(xh::pollUntil([&] { return x().isAbove(f.window, below.id()); }));
            EXPECT_TRUE(xh::pollUntil([&] {
                return (wrong = screenWrong(centred, picture)).empty();
            })) << wrong;
        }
        EXPECT_TRUE(stopFloater(desktop(), f));
    }
}

// Shared memory, images sent over the connection, and pixels the visual packs its own way.
INSTANTIATE_TEST_SUITE_P(
    Pictures, HighDpiTest,
    ::testing::Values(DpiDesktop{"SharedMemory", xh::WmKind::NoWm, 24, {}},
                      DpiDesktop{"SentImages", xh::WmKind::NoWm, 24, {"-extension", "MIT-SHM"}},
                      DpiDesktop{"Depth16", xh::WmKind::NoWm, 16, {}},
                      DpiDesktop{"Openbox", xh::WmKind::Openbox, 24, {}}),
    [](const ::testing::TestParamInfo<DpiDesktop>& info) { return std::string(info.param.name); });

// blocks() with frame N's marker, a lone pixel at (2N - 2, 0), so the shape tells which frame
// is on.
void writeMarkedFrames(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        Picture p = blocks();
        p.set(2 * (frame - 1), 0, 0x800000);
        writeFile(framePath(folder, frame), bmpOf(p));
    }
}

// The press takes hold in the figure's lower right quarter, which only a form pixel taken
// from the screen pixel's block lies in: unscaled, (350, 330) would miss the 200x200 form.
class HighDpiDragTest : public HighDpiTest {};

TEST_P(HighDpiDragTest, TheWindowMovesByThePointersMovementExactly) {
    writeMarkedFrames(desktop().runDir() / "gif");
    const Floater f = startFloater(desktop());
    const xh::Point start = centredOn(x().screenRect(), kScaledSize, kScaledSize).origin();
    const auto corner = [&] { return windowArea(x(), f.window).origin(); };
    ASSERT_TRUE(xh::pollUntil([&] { return corner() == start; }));
    const xh::Point grip{start.x + 350, start.y + 330};
    ASSERT_TRUE(xh::pollUntil([&] {
        const auto input = x().shapeRegion(f.window, ShapeInput, kScaledSize, kScaledSize);
        return input && input->at(grip.x - start.x, grip.y - start.y);
    })) << "the frame is not shown";
    x().movePointer(grip.x, grip.y);
    x().pressButton(Button1);
    // The program reads the pointer when it handles the press: once a window manager has
    // replayed the press to it and it has shown three more frames, it has.
    if (GetParam().wm != xh::WmKind::NoWm) {
        ASSERT_TRUE(pingWindowManager(x()));
    }
    const auto shownFrame = [&]() -> std::optional<int> {
        const auto top = x().shapeRegion(f.window, ShapeInput, kScaledSize, 1);
        for (int frame = 1; top && frame <= kFrameCount; ++frame) {
            if (top->at(2 * (frame - 1) * kScale, 0)) return frame;
        }
        return std::nullopt;
    };
    int changes = 0;
    std::optional<int> last = shownFrame();
    ASSERT_TRUE(xh::pollUntil([&] {
        const std::optional<int> now = shownFrame();
        if (now != last) ++changes;
        last = now;
        return changes >= 3;
    })) << "the frames do not change";
    for (int step = 1; step <= 5; ++step) {
        const xh::Point by{20 * step, 10 * step};
        x().movePointer(grip.x + by.x, grip.y + by.y);
        const xh::Point want{start.x + by.x, start.y + by.y};
        ASSERT_TRUE(xh::pollUntil([&] { return corner() == want; }))
            << "step " << step << ": at " << corner().x << ", " << corner().y;
    }
    x().releaseButton(Button1);
    x().movePointer(grip.x + 150, grip.y + 100);
    EXPECT_FALSE(xh::pollUntil(
        [&] {
            return corner() != xh::Point{start.x + 100, start.y + 50};
        },
        std::chrono::milliseconds(700)))
        << "moved after the release";
    EXPECT_TRUE(stopFloater(desktop(), f));
}

INSTANTIATE_TEST_SUITE_P(Wms, HighDpiDragTest,
                         ::testing::Values(DpiDesktop{"None", xh::WmKind::NoWm, 24, {}},
                                           DpiDesktop{"Openbox", xh::WmKind::Openbox, 24, {}}),
                         [](const ::testing::TestParamInfo<DpiDesktop>& info) {
                             return std::string(info.param.name);
                         });

class DpiSettingsTest : public ::testing::Test {
  protected:
    // Room for the box at 192 dpi.
    void SetUp() override {
        desktop_.emplace(
            xh::TestDisplayOptions{.wm = xh::WmKind::NoWm, .width = 1600, .height = 1200});
    }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] xh::XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] xh::XClient& x() { return desktop_->x(); }

    struct Box {
        xh::Rect area;
        xh::Rect ok;
    };

    // The report box of a program whose every tick fails, centred, and its OK button.
    std::optional<Box> reportBox() {
        xh::Process& p = desktop().start({floaterBinary()});
        std::optional<Box> found;
        if (const std::optional<Window> box = awaitReportBox(x(), p.pid())) {
            std::optional<xh::Rect> ok;
            const auto centred = [&] {
                const xh::Rect area = windowArea(x(), *box);
                return area == centredOn(x().screenRect(), area.width, area.height);
            };
            EXPECT_TRUE(xh::pollUntil(centred)) << "not centred";
            if (xh::pollUntil([&] { return (ok = okButtonOf(x(), *box)).has_value(); })) {
                found = Box{windowArea(x(), *box), *ok};
            }
        }
        p.stop();
        return found;
    }

  private:
    std::optional<xh::XDesktop> desktop_;
};

// Half-way scales round down; a setting that is no number scales nothing.
TEST_F(DpiSettingsTest, TheFigureScalesByWholeTimesNinetySixDpi) {
    struct Setting {
        std::string dpi;
        int size;
    };
    writeEveryFrame(desktop().runDir() / "gif", blocks());
    for (const Setting& s : std::vector<Setting>{
             {"96", 200}, {"144", 200}, {"191", 200}, {"288.5", 600}, {"a lot", 200}}) {
        SCOPED_TRACE("Xft.dpi " + s.dpi);
        stateDpi(x(), s.dpi);
        const Floater f = startFloater(desktop());
        const xh::Rect centred = centredOn(x().screenRect(), s.size, s.size);
        EXPECT_TRUE(xh::pollUntil([&] { return windowArea(x(), f.window) == centred; }))
            << windowArea(x(), f.window).width << " wide";
        EXPECT_TRUE(stopFloater(desktop(), f));
    }
}

// The box's font and its lengths grow with the dpi, also by fractions, and it stays centred.
// Its text wraps as the font's hinted glyphs fit, which may make one line more.
TEST_F(DpiSettingsTest, TheReportBoxGrowsWithTheDpi) {
    stateDpi(x(), "96");
    const std::optional<Box> plain = reportBox();
    ASSERT_TRUE(plain);
    for (const int dpi : {144, 192}) {
        SCOPED_TRACE(dpi);
        stateDpi(x(), std::to_string(dpi));
        const std::optional<Box> box = reportBox();
        ASSERT_TRUE(box);
        const double ratio = dpi / 96.0;
        const auto near = [ratio](int scaled, int unscaled) {
            return std::abs(scaled - unscaled * ratio) <= unscaled * ratio * 0.1;
        };
        EXPECT_TRUE(near(box->area.width, plain->area.width)) << box->area.width;
        EXPECT_GE(box->area.height, plain->area.height * ratio * 0.9);
        EXPECT_TRUE(near(box->ok.width, plain->ok.width)) << box->ok.width;
        EXPECT_TRUE(near(box->ok.height, plain->ok.height)) << box->ok.height;
    }
}

}  // namespace
}  // namespace floater::xtest
