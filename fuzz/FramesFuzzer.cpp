// libFuzzer target for floater-frames' readers (GIF, APNG and PNG, the still pictures of
// stb_image) with the timeline and the fitting after them, as the tool runs them on a file.
//
// Beyond "no crash, no leak, no hang", it checks what the readers promise: a file read gives
// at least one frame on a canvas within the limit, every frame the timeline picks is handed
// over, each in rows that cover the canvas once, and nothing but InputError is thrown. Run
// with -rss_limit_mb at the tool's bound (fuzz.sh), a file that makes it take more fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "CanvasLimit.h"
#include "Fit.h"
#include "Input.h"
#include "InputError.h"
#include "Timeline.h"
#include "WindowFrame.h"

namespace {

namespace frames = floater::frames;

// Fewer output frames than the tool's 20: the timeline's arithmetic is the same, and scaling
// each picked frame's whole canvas would otherwise take most of every run.
constexpr int kOutputFrames = 4;

void expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "frames_fuzzer: %s\n", what);
        std::abort();
    }
}

struct Figure {
    frames::Downscaler scaler;
    int rows = 0;  // how many of the canvas's rows came
};

// One run of what floater-frames does with a file, up to the frames it would write.
class Run {
  public:
    explicit Run(std::optional<int> sampleMs) : sampleMs_(sampleMs) {}

    void Read(const frames::Bytes& file) {
        const frames::InputSummary summary = frames::ReadPictureBytes(
            "input", file, [this](const std::vector<int>& delays) { return Pick(delays); },
            [this](const frames::ShownFrame& frame) { Take(frame); });
        expect(summary.frames() >= 1, "no frames");
        expect(summary.width >= 1 && summary.height >= 1, "empty canvas");
        expect(static_cast<std::uint32_t>(summary.width) <= frames::kLargestCanvasSide &&
                   static_cast<std::uint32_t>(summary.height) <= frames::kLargestCanvasSide,
               "canvas past the limit");
        for (const std::size_t i : picked_) {
            expect(i < static_cast<std::size_t>(summary.frames()), "picked past the frames");
            const auto figure = figures_.find(i);
            expect(figure != figures_.end(), "a picked frame was not handed over");
            expect(figure->second.rows == height_, "a frame's rows did not cover its canvas");
            (void)frames::ToWindowFrame(figure->second.scaler.Result(), place_, 128);
        }
    }

  private:
    std::vector<std::size_t> Pick(const std::vector<int>& delaysMs) {
        expect(!delaysMs.empty(), "asked to pick from no frames");
        for (const int delay : delaysMs) expect(delay >= 20, "a delay under 20 ms");
        picked_ = frames::PickFrames(delaysMs, kOutputFrames, sampleMs_);
        figures_.clear();
        return frames::DistinctFrames(picked_);
    }

    void Take(const frames::ShownFrame& frame) {
        if (figures_.empty()) {
            place_ = frames::PlaceFigure(frame.canvas.width, frame.canvasHeight, false, false);
            height_ = frame.canvasHeight;
        }
        expect(frame.canvasHeight == height_, "the canvas changed its height");
        expect(frame.top >= 0 && frame.top + frame.canvas.height <= height_, "rows off the canvas");
        auto& figure =
            figures_
                .try_emplace(frame.index,
                             Figure{{frame.canvas.width, height_, place_.width, place_.height}})
                .first->second;
        figure.scaler.AddRows(frame.canvas, frame.top, frame.whiteIsClear);
        figure.rows += frame.canvas.height;
    }

    std::optional<int> sampleMs_;
    std::vector<std::size_t> picked_;
    std::map<std::size_t, Figure> figures_;
    frames::Placement place_;
    int height_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const frames::Bytes file(data, data + size);
    // Every third input also at floater's own pace, whose picks wrap around the loop.
    const std::optional<int> sampleMs = size % 3 == 0 ? std::optional(70) : std::nullopt;
    try {
        Run(sampleMs).Read(file);
    } catch (const frames::InputError&) {
    }
    return 0;
}
