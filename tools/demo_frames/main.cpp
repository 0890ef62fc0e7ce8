// Draws the bundled demo animation: writes 1.bmp ... 20.bmp into the folder named on the
// command line. Every frame is checked before anything is written: the window keys out
// pure white only, so a pixel close to white would show as a pale fringe on the desktop.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Ghost.h"
#include "bmpfile/Bmp24.h"

namespace {

using floater::demo::Canvas;
using floater::demo::Rgb;

constexpr int kNearWhite = 32;  // a channel this close to 255 on every side counts as white
constexpr int kMargin = 4;      // pixels of plain white kept along every edge

bool NearWhite(Rgb p) {
    const int lowest = std::min({int{p.r}, int{p.g}, int{p.b}});
    return p != floater::demo::kWhite && lowest > 255 - kNearWhite;
}

bool InMargin(const Canvas& c, int x, int y) {
    return x < kMargin || y < kMargin || x >= c.width() - kMargin || y >= c.height() - kMargin;
}

// Describes the first pixel that would not key out cleanly, if any.
std::optional<std::string> FindFault(const Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = c.at(x, y);
            const std::string where = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (NearWhite(p)) {
                return "near-white pixel" + where;
            }
            if (p != floater::demo::kWhite && InMargin(c, x, y)) {
                return "figure touches the edge" + where;
            }
        }
    }
    return std::nullopt;
}

std::vector<Canvas> DrawAll() {
    std::vector<Canvas> frames;
    frames.reserve(floater::demo::kFrameCount);
    for (int i = 0; i < floater::demo::kFrameCount; ++i) {
        frames.push_back(floater::demo::DrawGhost(i));
    }
    return frames;
}

// The canvas as 0x00RRGGBB pixels, top row first.
std::vector<std::uint32_t> PixelsOf(const Canvas& canvas) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb p = canvas.at(x, y);
            pixels.push_back(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
        }
    }
    return pixels;
}

int Run(const std::filesystem::path& folder) {
    const std::vector<Canvas> frames = DrawAll();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (const auto fault = FindFault(frames[i])) {
            std::cerr << "floater_demo_frames: frame " << i + 1 << ": " << *fault << '\n';
            return 1;
        }
    }
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Canvas& frame = frames[i];
        floater::bmpfile::WriteFile(
            folder / (std::to_string(i + 1) + ".bmp"),
            floater::bmpfile::EncodeBmp24(frame.width(), frame.height(), PixelsOf(frame)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: floater_demo_frames OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "floater_demo_frames: " << e.what() << '\n';
        return 1;
    }
}
