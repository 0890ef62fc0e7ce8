// floater_shape_floor: what reshaping alone costs the X server and the window manager.
//
// It reads gif/1.bmp ... gif/20.bmp under the current folder once, turns each into the
// rectangles floater sends for its shape (white is see-through), and shows a frameless
// 200 x 200 window where floater shows its figure. Every 70 ms it sets the next frame's
// bounding shape and copies it to the input shape on the server, as floater does, and
// nothing else: no pixels, no background (the window's contents are never painted). What
// the server and the manager then spend is the least a changing silhouette can cost them.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ColourKey.h"
#include "core/MaskBands.h"
#include "platform/bmp/BmpReader.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTick = std::chrono::milliseconds(70);
constexpr int kFrames = 20;
constexpr int kSize = 200;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

using Shape = std::vector<XRectangle>;

// One bit a pixel, least significant first, set where the pixel is not white.
std::vector<std::uint8_t> MaskOf(const floater::platform::bmp::Image& image) {
    const std::size_t rowBytes = floater::core::MaskRowBytes(kSize);
    std::vector<std::uint8_t> mask(rowBytes * kSize);
    for (int y = 0; y < image.visibleHeight; ++y) {
        for (int x = 0; x < image.visibleWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * image.visibleWidth + x);
            if (image.pixels[at] == kWhite) continue;
            mask[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
                static_cast<std::uint8_t>(1U << (x % 8));
        }
    }
    return mask;
}

Shape ShapeOf(const std::vector<std::uint8_t>& file) {
    floater::platform::bmp::Image image;
    floater::platform::bmp::ReadBmp(file, kSize, kSize, image);
    std::vector<floater::core::Rect> bands;
    floater::core::MaskBands(MaskOf(image), kSize, kSize, kSize * kSize, bands);
    Shape shape;
    for (const floater::core::Rect& band : bands) {
        shape.push_back({static_cast<short>(band.x), static_cast<short>(band.y),
                         static_cast<unsigned short>(band.width),
                         static_cast<unsigned short>(band.height)});
    }
    return shape;
}

std::vector<Shape> ReadShapes() {
    std::vector<Shape> shapes;
    for (int n = 1; n <= kFrames; ++n) {
        const std::string path = "gif/" + std::to_string(n) + ".bmp";
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        if (file.empty()) throw std::runtime_error("cannot read " + path);
        shapes.push_back(ShapeOf(file));
    }
    return shapes;
}

// Frameless as floater's window: the manager frames it without decorations.
void SetNoDecorations(Display* display, Window window) {
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const std::array<long, 5> hints{2, 0, 0, 0, 0};  // decorations given, none
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), 5);
}

void SleepUntil(Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        ::poll(nullptr, 0, static_cast<int>(left.count()));
    }
}

// Shows the window where floater shows its figure and reshapes it every tick, until stopped.
[[noreturn]] void Play(Display* display, std::vector<Shape>& shapes) {
    const int x = (DisplayWidth(display, DefaultScreen(display)) - kSize) / 2;
    const int y = (DisplayHeight(display, DefaultScreen(display)) - kSize) / 2;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, kSize, kSize, 0,
                                        CopyFromParent, InputOutput, CopyFromParent, 0, nullptr);
    SetNoDecorations(display, window);
    XMapWindow(display, window);
    auto deadline = Clock::now();
    for (int frame = 0;; frame = (frame + 1) % kFrames) {
        Shape& shape = shapes[static_cast<std::size_t>(frame)];
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, shape.data(),
                                static_cast<int>(shape.size()), ShapeSet, YXBanded);
        XShapeCombineShape(display, window, ShapeInput, 0, 0, window, ShapeBounding, ShapeSet);
        XFlush(display);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        deadline += kTick;
        SleepUntil(deadline);
    }
}

}  // namespace

int main() {
    std::vector<Shape> shapes;
    try {
        shapes = ReadShapes();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "floater_shape_floor: %s\n", error.what());
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "floater_shape_floor: cannot open the display\n");
        return 1;
    }
    Play(display, shapes);
}
