// floater-frames: makes floater's 20 frames from an animation or a picture. Reading is in
// Input.cpp (GifReader, PngReader), fitting into the window in Fit.cpp, floater's colour
// rules in WindowFrame.cpp and the timing in Timeline.cpp; OutputFolder.cpp writes them.
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Fit.h"
#include "Input.h"
#include "OutputFolder.h"
#include "Timeline.h"
#include "WindowFrame.h"

namespace floater::frames {
namespace {

// Report prints "20.bmp" as fixed text, so a change of this count has to be made there as well.
constexpr int kFrameCount = 20;

// The two vectors run in parallel: entry i of each belongs to input frame i, and the indices from
// PickFrames are used on `figures` directly.
struct FittedFrames {
    Placement place;
    std::vector<RgbaImage> figures;  // each input frame at its size in the window
    std::vector<int> delaysMs;
};

// Returns the frames and fills `summary` on the side. The sink scales each canvas as it arrives,
// so full-size canvases are not collected here.
FittedFrames ReadFitted(const Arguments& a, InputSummary& summary) {
    FittedFrames fitted;
    summary = ReadInput(a.input, [&](const RgbaImage& canvas, int delayMs) {
        // The first canvas fixes the placement for all that follow, so the figure keeps one size
        // and position throughout the animation.
        if (fitted.figures.empty()) {
            fitted.place = PlaceFigure(canvas.width, canvas.height, a.topLeft, a.enlarge);
        }
        fitted.figures.push_back(Resample(canvas, fitted.place.width, fitted.place.height));
        fitted.delaysMs.push_back(delayMs);
    });
    return fitted;
}

// Visible when at least `percent` opaque: 50 % is alpha 128 and up.
int AlphaThreshold(int percent) { return (percent * 255 + 99) / 100; }

// Two decimals, so 1400 ms gives "1.40 s".
std::string Seconds(long ms) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << static_cast<double>(ms) / 1000 << " s";
    return out.str();
}

void Report(const Arguments& a, const InputSummary& s, const FittedFrames& f,
            const std::vector<std::size_t>& picked) {
    long loop = 0;
    for (int d : f.delaysMs) loop += d;
    std::cout << a.input.string() << ": " << s.kind << ", " << s.frames
              << (s.frames == 1 ? " frame" : " frames") << " of " << s.width << " x " << s.height
              << (s.frames > 1 ? ", " + Seconds(loop) + " a loop" : "") << "\n";
    std::cout << "figure: " << f.place.width << " x " << f.place.height
              << (a.topLeft ? " at the top-left of" : " centred in") << " 200 x 200"
              << (f.place.width != s.width ? " (scaled from " + std::to_string(s.width) + " x " +
                                                 std::to_string(s.height) + ")"
                                           : "")
              << "\n";
    std::cout << "frames:";
    // Indices count from 0, the printed frame numbers from 1. A number appears repeatedly when one
    // input frame fills several output frames.
    for (std::size_t i : picked) std::cout << " " << i + 1;
    std::cout << (a.sampleMs ? " (one every " + std::to_string(*a.sampleMs) + " ms)"
                             : " (spread over one loop)")
              << "\n";
    std::cout << "wrote " << (a.output / "gif").string() << "/1.bmp ... 20.bmp\n";
}

// The order matters: input is read, fitted and converted completely before WriteFrameFolder
// touches the output, so unreadable input leaves the disk alone. Report comes last because it
// states that the files were written.
int Run(const Arguments& a) {
    if (a.help) {
        std::cout << kUsage;
        return 0;
    }
    InputSummary summary;
    const FittedFrames fitted = ReadFitted(a, summary);
    const std::vector<std::size_t> picked = PickFrames(fitted.delaysMs, kFrameCount, a.sampleMs);
    std::vector<WindowFrame> frames;
    // One output frame per picked index, in playing order; an index picked twice is simply
    // converted twice.
    for (std::size_t i : picked) {
        frames.push_back(
            ToWindowFrame(fitted.figures[i], fitted.place, AlphaThreshold(a.alphaPercent)));
    }
    WriteFrameFolder(a.output, frames, a.force);
    Report(a, summary, fitted, picked);
    return 0;
}

}  // namespace
}  // namespace floater::frames

// Exit status is 0 for success and help, 1 for any std::exception, which covers InputError as well
// as filesystem errors from writing.
int main(int argc, char** argv) {
    try {
        return floater::frames::Run(
            floater::frames::ParseArguments(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::exception& e) {
        std::cerr << "floater-frames: " << e.what() << "\n";
        return 1;
    }
}
