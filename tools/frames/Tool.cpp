/*
 * Runs the whole tool, from arguments to report. Run reads the input through ReadFitted, which
 * scales the picked frames while their rows arrive, then turns each into a window frame, writes
 * the folder and prints what was done. Nothing is written until all frames are ready, so an input
 * that fails to read leaves the output alone. Errors travel as exceptions up to RunTool, which
 * makes them a message and exit code 1.
 */
#include "Tool.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Fit.h"
#include "Input.h"
#include "OutputFolder.h"
#include "PathText.h"
#include "Timeline.h"
#include "WindowFrame.h"

namespace floater::frames {
namespace {

constexpr int kFrameCount = 20;

// `picked` has an entry for each output frame and may repeat an index; `figures` has one entry for
// each different index.
struct FittedFrames {
    Placement place;
    std::vector<std::size_t> picked;            // the input frame each output frame shows
    std::map<std::size_t, Downscaler> figures;  // those frames, scaled as their rows come
};

// Only the frames the timeline picks are scaled; the reader composes the others and lets
// them go.
FittedFrames ReadFitted(const Arguments& a, InputSummary& summary) {
    FittedFrames fitted;
    // ReadInput has to call this before it hands over rows: it settles which frames come and
    // empties `figures`, so that the next rows set the placement anew.
    const auto pick = [&](const std::vector<int>& delaysMs) {
        fitted.picked = PickFrames(delaysMs, kFrameCount, a.sampleMs);
        fitted.figures.clear();
        return DistinctFrames(fitted.picked);
    };
    summary = ReadInput(a.input, pick, [&](const ShownFrame& frame) {
        const int width = frame.canvas.width;
        // The placement is worked out once, from the first rows to arrive, and holds for all
        // frames. It uses the full canvas height, as `frame.canvas` may be only a band.
        if (fitted.figures.empty()) {
            fitted.place = PlaceFigure(width, frame.canvasHeight, a.topLeft, a.enlarge);
        }
        // Makes the scaler at a frame's first band and finds the same one again at later bands, so
        // bands of different frames may come interleaved.
        auto figure = fitted.figures.try_emplace(frame.index, width, frame.canvasHeight,
                                                 fitted.place.width, fitted.place.height);
        figure.first->second.AddRows(frame.canvas, frame.top, frame.whiteIsClear);
    });
    return fitted;
}

// Visible when at least `percent` opaque: 50 % is alpha 128 and up.
int AlphaThreshold(int percent) { return (percent * 255 + 99) / 100; }

// Two decimals: 1250 ms gives "1.25 s".
std::string Seconds(long ms) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << static_cast<double>(ms) / 1000 << " s";
    return out.str();
}

void Report(const Arguments& a, const InputSummary& s, const FittedFrames& f) {
    long loop = 0;
    for (int d : s.delaysMs) loop += d;
    std::cout << PathText(a.input) << ": " << s.kind << ", " << s.frames()
              << (s.frames() == 1 ? " frame" : " frames") << " of " << s.width << " x " << s.height
              << (s.frames() > 1 ? ", " + Seconds(loop) + " a loop" : "") << "\n";
    std::cout << "figure: " << f.place.width << " x " << f.place.height
              << (a.topLeft ? " at the top-left of" : " centred in") << " 200 x 200"
              << (f.place.width != s.width ? " (scaled from " + std::to_string(s.width) + " x " +
                                                 std::to_string(s.height) + ")"
                                           : "")
              << "\n";
    std::cout << "frames:";
    // Counted from 1 for the reader, while the indices start at 0.
    for (std::size_t i : f.picked) std::cout << " " << i + 1;
    std::cout << (a.sampleMs ? " (one every " + std::to_string(*a.sampleMs) + " ms)"
                             : " (spread over one loop)")
              << "\n";
    std::cout << "wrote " << PathText(a.output / "gif" / "1.bmp") << " ... 20.bmp\n";
}

int Run(const Arguments& a) {
    if (a.help) {
        std::cout << kUsage;
        return 0;
    }
    if (a.version) {
        std::cout << kVersionText;
        return 0;
    }
    InputSummary summary;
    const FittedFrames fitted = ReadFitted(a, summary);
    std::vector<WindowFrame> frames;
    for (std::size_t i : fitted.picked) {
        // `at` throws if a picked frame was not handed over, which ends the run before anything is
        // written.
        frames.push_back(ToWindowFrame(fitted.figures.at(i).Result(), fitted.place,
                                       AlphaThreshold(a.alphaPercent)));
    }
    // Told before writing, so that the warning is seen even when the folder cannot be written.
    if (!summary.warning.empty()) std::cerr << "floater-frames: " << summary.warning << "\n";
    WriteFrameFolder(a.output, frames, a.force);
    Report(a, summary, fitted);
    return 0;
}

}  // namespace

int RunTool(const std::vector<std::string>& args) {
    try {
        // Parsing is inside the try as well, so that bad arguments are reported the same way as a
        // bad input.
        return Run(ParseArguments(args));
    } catch (const std::exception& e) {
        std::cerr << "floater-frames: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace floater::frames
