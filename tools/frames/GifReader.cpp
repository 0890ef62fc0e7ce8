#include "GifReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CanvasLimit.h"
#include "CanvasRegion.h"
#include "Delays.h"
#include "GifRecords.h"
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

struct Palette {
    const GifColorType* colours = nullptr;
    int count = 0;
};

// A frame with no colour table of its own and none for the file shows its indices as greys,
// as Pillow shows them (GIF leaves such colours to the viewer).
Palette PaletteOf(const GifFrameHeader& h) {
    static const std::array<GifColorType, 256> kGreys = [] {
        std::array<GifColorType, 256> greys{};
        for (std::size_t i = 0; i < greys.size(); ++i) {
            const auto level = static_cast<GifByteType>(i);
            greys[i] = {level, level, level};
        }
        return greys;
    }();
    if (h.colours == nullptr) return {kGreys.data(), static_cast<int>(kGreys.size())};
    return {h.colours->Colors, h.colours->ColorCount};
}

std::string FramesKept(std::size_t frames) {
    return frames == 1 ? "its first frame is used"
                       : "its first " + std::to_string(frames) + " frames are used";
}

// The warning for a file that ends after `frames` frames, and the refusal when none came.
std::string EndingEarly(const std::string& name, std::size_t frames, int error) {
    const std::string after = " after frame " + std::to_string(frames) + "; " + FramesKept(frames);
    if (error == D_GIF_ERR_READ_FAILED) return name + ": the GIF is cut short" + after;
    return name + ": the GIF is damaged (" + GifErrorText(error) + ")" + after;
}

[[noreturn]] void NoFrameRead(const std::string& name, int error) {
    throw InputError(name + ": not a readable GIF (" +
                     (error == D_GIF_ERR_READ_FAILED
                          ? std::string("cut short before its first frame")
                          : GifErrorText(error)) +
                     ")");
}

// A frame covers the screen when it lies over all of it, has no transparent colour and
// colours for every pixel value its code size allows.
FrameEffect EffectOf(const GifFrameHeader& h, int codeSize, int screenWidth, int screenHeight) {
    const bool restores = h.control.DisposalMode == DISPOSE_PREVIOUS;
    const bool whole =
        h.left == 0 && h.top == 0 && h.width >= screenWidth && h.height >= screenHeight;
    const bool opaque = h.control.TransparentColor == NO_TRANSPARENT_COLOR && codeSize < 12 &&
                        PaletteOf(h).count >= 1 << codeSize;
    return {whole && opaque && !restores, restores};
}

GifSurvey Survey(const GifSource& source) {
    const GifFile gif(source);
    GifRecords records(gif.get());
    GifSurvey survey{gif->SWidth, gif->SHeight, {}, {}, false, {}};
    GifFrameHeader h;
    int codeSize = 0;
    while (records.NextFrame(h) && records.SkipData(&codeSize)) {
        survey.delaysMs.push_back(ShownDelayMs(h.control.DelayTime * 10));
        survey.effects.push_back(EffectOf(h, codeSize, survey.width, survey.height));
        survey.transparent =
            survey.transparent || h.control.TransparentColor != NO_TRANSPARENT_COLOR;
    }
    if (survey.delaysMs.empty()) {
        if (records.ended()) throw InputError(source.name + ": the GIF holds no image");
        NoFrameRead(source.name, records.error());
    }
    if (!records.ended()) {
        survey.warning = EndingEarly(source.name, survey.delaysMs.size(), records.error());
    }
    return survey;
}

// The second pass: every frame composed in turn on one band of the screen, the picked ones
// handed over. Every band decodes the same rows, so damage ends the frames at the same place.
class GifComposer {
  public:
    GifComposer(const GifSurvey& survey, Band band, const std::vector<std::size_t>& picked,
                const FrameSink& sink)
        : screenWidth_(survey.width),
          screenHeight_(survey.height),
          band_(band),
          canvas_(survey.width, band.rows),
          picked_(picked),
          needed_(NeededFrames(survey.effects, picked)),
          sink_(sink),
          whiteIsClear_(!survey.transparent) {}

    // How many of the first `frames` frames were composed: fewer when one's data is damaged.
    std::size_t Compose(GifRecords& records, std::size_t frames) {
        GifFrameHeader h;
        for (std::size_t i = 0; i < frames; ++i) {
            if (!records.NextFrame(h) || !ComposeFrame(records, h, i)) return i;
        }
        return frames;
    }

  private:
    bool ComposeFrame(GifRecords& records, const GifFrameHeader& h, std::size_t index) {
        if (!needed_[index]) return records.SkipData();
        const Region region = OnCanvas(h.left, h.top - band_.top, h.width, h.height, canvas_);
        const bool picked = IsPicked(picked_, index);
        const bool restores = h.control.DisposalMode == DISPOSE_PREVIOUS;
        const RgbaImage before = restores ? CopyRegion(canvas_, region) : RgbaImage();
        if (!DecodeRows(records, h, region)) return false;
        if (picked) sink_({index, canvas_, whiteIsClear_, band_.top, screenHeight_});
        if (h.control.DisposalMode == DISPOSE_BACKGROUND) FillRegion(region, kTransparent, canvas_);
        if (restores) PutRegion(before, region, canvas_);
        return true;
    }

    // Decodes the rows up to the last one on the screen and passes over the rest undecoded;
    // paints those in the band (`region`, in the band's rows).
    bool DecodeRows(GifRecords& records, const GifFrameHeader& h, const Region& region) {
        const Region onScreen =
            OnCanvas(h.left, h.top, h.width, h.height, screenWidth_, screenHeight_);
        if (onScreen.empty()) return records.SkipData();
        const std::vector<int> order = StoredRowOrder(h.height, h.interlaced);
        std::size_t last = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (h.top + order[i] < onScreen.bottom()) last = i;
        }
        std::vector<GifPixelType> row(static_cast<std::size_t>(h.width));
        const Palette palette = PaletteOf(h);
        for (std::size_t i = 0; i <= last; ++i) {
            if (!records.ReadRow(row)) return false;
            // Interlaced, rows below the screen or the band come in between.
            const int y = h.top + order[i] - band_.top;
            if (y >= region.y && y < region.bottom()) PaintRow(row, h, palette, region, y);
        }
        return last + 1 == order.size() || records.SkipData();
    }

    void PaintRow(const std::vector<GifPixelType>& row, const GifFrameHeader& h,
                  const Palette& palette, const Region& region, int y) {
        for (int x = region.x; x < region.right(); ++x) {
            const int index = row[static_cast<std::size_t>(x - h.left)];
            if (index == h.control.TransparentColor || index >= palette.count) continue;
            const GifColorType c = palette.colours[index];
            canvas_.at(x, y) = Rgba{c.Red, c.Green, c.Blue, 255};
        }
    }

    int screenWidth_, screenHeight_;
    Band band_;
    RgbaImage canvas_;  // the background colour is not painted: viewers show the page instead
    const std::vector<std::size_t>& picked_;
    std::vector<bool> needed_;
    const FrameSink& sink_;
    bool whiteIsClear_;
};

struct Composed {
    std::size_t frames = 0;
    int error = 0;
};

Composed ComposeBands(const GifSource& source, const GifSurvey& survey,
                      const std::vector<std::size_t>& picked, const FrameSink& sink) {
    const std::size_t frames = survey.delaysMs.size();
    for (const Band& band : BandsOf(survey.width, survey.height)) {
        const GifFile gif(source);
        GifRecords records(gif.get());
        const std::size_t composed =
            GifComposer(survey, band, picked, sink).Compose(records, frames);
        if (composed < frames) return {composed, records.error()};
    }
    return {frames, 0};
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
        if (composed.frames == 0) NoFrameRead(source.name, composed.error);
        survey.delaysMs.resize(composed.frames);
        survey.warning = EndingEarly(source.name, composed.frames, composed.error);
    }
    return {survey.delaysMs.size() > 1 ? "animated GIF" : "GIF", survey.width, survey.height,
            survey.delaysMs, survey.warning};
}

}  // namespace floater::frames
