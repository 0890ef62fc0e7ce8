#include "GifReader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CanvasLimit.h"
#include "CanvasRegion.h"
#include "Decoders.h"
#include "Delays.h"
#include "GifDecoding.h"
#include "InputError.h"
#include "NeededFrames.h"

namespace floater::frames {
namespace {

// What a first pass over the records finds, decoding nothing.
struct GifSurvey {
    int width = 0, height = 0;
    std::vector<int> delaysMs;  // of every frame read whole
    std::vector<FrameEffect> effects;
    bool transparent = false;  // some frame has a transparent colour
    std::string warning;
};

std::string FramesKept(std::size_t frames) {
    return frames == 1 ? "its first frame is used"
                       : "its first " + std::to_string(frames) + " frames are used";
}

// The warning for a file that ends after `frames` frames, and the refusal when none came.
std::string EndingEarly(const std::string& name, std::size_t frames, const GifFailure& failure) {
    const std::string after = " after frame " + std::to_string(frames) + "; " + FramesKept(frames);
    if (failure.cutShort) return name + ": the GIF is cut short" + after;
    return name + ": the GIF is damaged (" + failure.text + ")" + after;
}

[[noreturn]] void NoFrameRead(const std::string& name, const GifFailure& failure) {
    throw InputError(
        name + ": not a readable GIF (" +
        (failure.cutShort ? std::string("cut short before its first frame") : failure.text) + ")");
}

// A frame covers the screen when it lies over all of it, has no transparent colour and
// colours for every pixel value its code size allows.
FrameEffect EffectOf(const GifFrameHeader& h, int codeSize, int screenWidth, int screenHeight) {
    const bool restores = h.disposal == kGifDisposePrevious;
    const bool whole =
        h.left == 0 && h.top == 0 && h.width >= screenWidth && h.height >= screenHeight;
    const bool opaque = h.transparent < 0 && codeSize < 12 && ColourCount(h) >= 1 << codeSize;
    return {whole && opaque && !restores, restores};
}

GifSurvey Survey(const GifSource& source) {
    const std::unique_ptr<GifDecoder> gif = OpenGif(source);
    GifSurvey survey{gif->screenWidth(), gif->screenHeight(), {}, {}, false, {}};
    GifFrameHeader h;
    int codeSize = 0;
    while (gif->NextFrame(h) && gif->SkipData(&codeSize)) {
        survey.delaysMs.push_back(ShownDelayMs(h.delayCs * 10));
        survey.effects.push_back(EffectOf(h, codeSize, survey.width, survey.height));
        survey.transparent = survey.transparent || h.transparent >= 0;
    }
    if (survey.delaysMs.empty()) {
        if (gif->ended()) throw InputError(source.name + ": the GIF holds no image");
        NoFrameRead(source.name, gif->failure());
    }
    if (!gif->ended()) {
        survey.warning = EndingEarly(source.name, survey.delaysMs.size(), gif->failure());
    }
    return survey;
}

struct Composed {
    std::size_t frames = 0;  // how many were composed: fewer when one's data is damaged
    GifFailure failure;
};

// The second pass: every needed frame composed in turn on one band of the screen, the picked
// ones handed over, the others passed over undecoded.
class GifComposer {
  public:
    GifComposer(const GifSurvey& survey, Band band, const std::vector<std::size_t>& picked,
                const FrameSink& sink)
        : screenWidth_(survey.width),
          screenHeight_(survey.height),
          frames_(survey.delaysMs.size()),
          band_(band),
          canvas_(survey.width, band.rows),
          picked_(picked),
          needed_(NeededFrames(survey.effects, picked)),
          sink_(sink),
          whiteIsClear_(!survey.transparent) {}

    // Decoding each frame as its records come.
    Composed Compose(GifDecoder& gif) {
        const Region band{0, band_.top, screenWidth_, band_.rows};
        GifFrameHeader h;
        for (std::size_t i = 0; i < frames_; ++i) {
            if (!gif.NextFrame(h)) return {i, gif.failure()};
            if (!needed_[i]) {
                if (!gif.SkipData()) return {i, gif.failure()};
                continue;
            }
            const DecodedFrame frame = DecodeFrame(gif, h, band, screenWidth_, screenHeight_);
            if (!frame.decoded) return {i, frame.failure};
            ComposeFrame(frame, i);
        }
        return {frames_, {}};
    }

    // With the frames decoded ahead by `threads` workers (the band is the whole screen).
    Composed Compose(const GifSource& source, int threads) {
        GifDecodeAhead ahead(source, needed_, screenWidth_, screenHeight_, threads);
        for (std::size_t i = 0; i < frames_; ++i) {
            if (!needed_[i]) continue;
            const DecodedFrame frame = ahead.Take(i);
            if (!frame.decoded) return {ahead.failedAt(), frame.failure};
            ComposeFrame(frame, i);
        }
        return {frames_, {}};
    }

    [[nodiscard]] std::size_t neededFrames() const {
        return static_cast<std::size_t>(std::count(needed_.begin(), needed_.end(), true));
    }

  private:
    void ComposeFrame(const DecodedFrame& frame, std::size_t index) {
        const GifFrameHeader& h = frame.header;
        const Region region{frame.region.x, frame.region.y - band_.top, frame.region.width,
                            frame.region.height};
        const bool restores = h.disposal == kGifDisposePrevious;
        const RgbaImage before = restores ? CopyRegion(canvas_, region) : RgbaImage();
        Paint(frame, region);
        if (IsPicked(picked_, index)) {
            sink_({index, canvas_, whiteIsClear_, band_.top, screenHeight_});
        }
        if (h.disposal == kGifDisposeBackground) FillRegion(region, kTransparent, canvas_);
        if (restores) PutRegion(before, region, canvas_);
    }

    void Paint(const DecodedFrame& frame, const Region& region) {
        const std::uint8_t* index = frame.indices.data();
        for (int y = region.y; y < region.bottom(); ++y) {
            for (int x = region.x; x < region.right(); ++x) {
                const Rgba c = frame.colours[*index++];
                if (c.a != 0) canvas_.at(x, y) = c;
            }
        }
    }

    int screenWidth_, screenHeight_;
    std::size_t frames_;
    Band band_;
    RgbaImage canvas_;  // the background colour is not painted: viewers show the page instead
    const std::vector<std::size_t>& picked_;
    std::vector<bool> needed_;
    const FrameSink& sink_;
    bool whiteIsClear_;
};

// One pass over the file for each band; a screen of one band has its frames decoded ahead
// by worker threads where that helps.
Composed ComposeBands(const GifSource& source, const GifSurvey& survey,
                      const std::vector<std::size_t>& picked, const FrameSink& sink) {
    const std::vector<Band> bands = BandsOf(survey.width, survey.height);
    if (bands.size() == 1) {
        GifComposer composer(survey, bands.front(), picked, sink);
        const int threads =
            DecodingThreads(composer.neededFrames(), std::int64_t{survey.width} * survey.height);
        if (threads > 0) return composer.Compose(source, threads);
    }
    for (const Band& band : bands) {
        const std::unique_ptr<GifDecoder> gif = OpenGif(source);
        const Composed composed = GifComposer(survey, band, picked, sink).Compose(*gif);
        if (composed.frames < survey.delaysMs.size()) return composed;
    }
    return {survey.delaysMs.size(), {}};
}

}  // namespace

InputSummary ReadGif(const GifSource& source, const FramePicker& pick, const FrameSink& sink) {
    GifSurvey survey = Survey(source);
    // A frame whose data turns out damaged while decoding ends the frames there, and the
    // timeline is picked again from the frames before it.
    for (std::vector<std::size_t> picked = pick(survey.delaysMs); !picked.empty();
         picked = pick(survey.delaysMs)) {
        const Composed composed = ComposeBands(source, survey, picked, sink);
        if (composed.frames == survey.delaysMs.size()) break;
        if (composed.frames == 0) NoFrameRead(source.name, composed.failure);
        survey.delaysMs.resize(composed.frames);
        survey.warning = EndingEarly(source.name, composed.frames, composed.failure);
    }
    return {survey.delaysMs.size() > 1 ? "animated GIF" : "GIF", survey.width, survey.height,
            survey.delaysMs, survey.warning};
}

}  // namespace floater::frames
