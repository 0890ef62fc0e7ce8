/*
 * Composes the frames of a PNG or APNG on a canvas and hands the picked ones to the sink. ReadPng
 * splits the file into chunks and tries it as an animation; a file that is none goes to
 * ReadStillPng as a single frame. Both check the canvas size, ask `pick` once with all the delays,
 * and only then call ComposeBands. That works out which frames are needed and runs a PngComposer
 * over them for each band, so the sink gets one band of every picked frame before the next band of
 * any.
 */
#include "PngReader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ApngFile.h"
#include "CanvasLimit.h"
#include "CanvasRegion.h"
#include "Decoders.h"
#include "InputError.h"
#include "NeededFrames.h"

namespace floater::frames {
namespace {

constexpr int kStillMs = 100;  // a still picture's one frame, as long as any

// Colours are not premultiplied, so each is weighted by its share of the result's alpha and
// divided by the total, rounded to nearest. Red 255 at alpha 128 over opaque red 0: coverage is
// 128 * 255 + 255 * 127 = 65025, which gives red 128 and alpha 255. Two clear pixels have coverage
// 0 and return early, as there is nothing to divide by.
Rgba Over(Rgba top, Rgba below) {
    const int coverage = top.a * 255 + below.a * (255 - top.a);  // 255 * the result's alpha
    if (coverage == 0) return kTransparent;
    const auto mix = [&](int t, int b) {
        return static_cast<std::uint8_t>(
            (t * top.a * 255 + b * below.a * (255 - top.a) + coverage / 2) / coverage);
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
            static_cast<std::uint8_t>((coverage + 127) / 255)};
}

// The frame's rows of `part` (those of `region`) at their place on the canvas.
void Place(const RgbaImage& part, const FrameControl& c, const Region& region, RgbaImage& canvas) {
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            Rgba& out = canvas.at(region.x + x, region.y + y);
            // `part` is as wide as the whole frame but holds only the region's rows, so x is
            // shifted by the frame's offset while y starts at 0.
            const Rgba in = part.at(region.x - static_cast<int>(c.x) + x, y);
            out = c.blend == 1 ? Over(in, out) : in;
        }
    }
}

// Alpha in the colour type (grey or RGB with alpha), or a tRNS chunk.
bool HasTransparency(const std::vector<PngChunk>& chunks) {
    for (const PngChunk& chunk : chunks) {
        // Byte 9 of IHDR is the colour type; the bit of value 4 is set in types 4 and 6.
        if (chunk.type == "IHDR" && chunk.data.size() == 13 && (chunk.data[9] & 4) != 0)
            return true;
        if (chunk.type == "tRNS") return true;
    }
    return false;
}

// A first frame cannot go back to what was before it: it goes back to transparent.
bool Restores(const FrameControl& c, std::size_t index) { return c.dispose == 2 && index > 0; }

// A picture to compose: where it goes and how, and its PNG file of its own.
struct PngFrame {
    FrameControl control;
    // Called once for each band the frame is composed on, so that a rebuilt file lives only while
    // it is decoded and not for all frames at once.
    std::function<Bytes()> png;
    std::string name;  // for messages
};

// Every frame composed in turn on one band of the canvas, the picked ones handed over.
class PngComposer {
  public:
    PngComposer(int height, Band band, bool whiteIsClear, const std::vector<std::size_t>& picked,
                const std::vector<bool>& needed, const FrameSink& sink, int width)
        : height_(height),
          band_(band),
          whiteIsClear_(whiteIsClear),
          canvas_(width, band.rows),
          picked_(picked),
          needed_(needed),
          sink_(sink) {}

    void Compose(const std::vector<PngFrame>& frames) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (needed_[i]) ComposeFrame(frames[i], i);
        }
    }

  private:
    // The order matters: what is under the frame is saved before Place overwrites it, and the sink
    // sees the canvas before the dispose operation changes it for the next frame. A picked frame
    // with no rows in this band is still handed over, since the canvas then shows what earlier
    // frames left.
    void ComposeFrame(const PngFrame& frame, std::size_t i) {
        const FrameControl& c = frame.control;
        // Rows are counted from the top of the band, so a frame that starts above it has a
        // negative y; hence the signed 64-bit value.
        const Region region =
            OnCanvas(c.x, std::int64_t{c.y} - band_.top, c.width, c.height, canvas_);
        const RgbaImage part = DecodeRows(frame, region);
        const bool isPicked = IsPicked(picked_, i);
        const bool restores = Restores(c, i);
        const RgbaImage before = restores ? CopyRegion(canvas_, region) : RgbaImage();
        Place(part, c, region, canvas_);
        if (isPicked) sink_({i, canvas_, whiteIsClear_, band_.top, height_});
        // A first frame with dispose 2 is cleared like one with dispose 1.
        if (c.dispose == 1 || (c.dispose == 2 && !restores)) {
            FillRegion(region, kTransparent, canvas_);
        }
        if (restores) PutRegion(before, region, canvas_);
    }

    // The frame's rows that lie in `region`, decoded; rows after them are not read unless the
    // frame is interlaced, as each of its passes goes over every row.
    RgbaImage DecodeRows(const PngFrame& frame, const Region& region) const {
        const FrameControl& c = frame.control;
        const Bytes png = frame.png();
        const std::unique_ptr<PngRows> reader = OpenPng(png, frame.name);
        RgbaImage part(static_cast<int>(c.width), region.height);
        if (region.empty()) return part;
        std::vector<Rgba> scratch(c.width);
        // The region's first row, counted in the frame: for a band from row 100 and a frame at y
        // 90, region.y is 0 and `first` is 10.
        const int first = region.y + band_.top - static_cast<int>(c.y);
        const int end = first + region.height;
        for (int pass = 0; pass < reader->passes(); ++pass) {
            for (int y = 0; y < reader->height(); ++y) {
                if (reader->passes() == 1 && y >= end) return part;
                // Rows come in order, so those outside the region are read too, into `scratch`.
                // Each pass of an interlaced frame is given the same row of `part`, where the
                // earlier passes left their pixels.
                reader->ReadRow(y >= first && y < end ? &part.at(0, y - first) : scratch.data());
            }
        }
        return part;
    }

    int height_;
    Band band_;
    bool whiteIsClear_;
    RgbaImage canvas_;
    const std::vector<std::size_t>& picked_;
    const std::vector<bool>& needed_;
    const FrameSink& sink_;
};

void ComposeBands(std::uint32_t width, std::uint32_t height, bool whiteIsClear,
                  const std::vector<PngFrame>& frames, const std::vector<std::size_t>& picked,
                  const FrameSink& sink) {
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    std::vector<FrameEffect> effects;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameControl& c = frames[i].control;
        // Replacing every pixel, alpha too.
        const bool whole = c.x == 0 && c.y == 0 && c.width == width && c.height == height;
        // The first flag says that nothing earlier shows through or comes back. A frame that
        // restores the canvas does not get it even when it covers everything, because the frames
        // before it are on show again afterwards.
        effects.push_back({whole && c.blend == 0 && !Restores(c, i), Restores(c, i)});
    }
    const std::vector<bool> needed = NeededFrames(effects, picked);
    for (const Band& band : BandsOf(w, h)) {
        // Each band starts with a new canvas and decodes the needed frames again: time is spent to
        // keep memory at one band.
        PngComposer(h, band, whiteIsClear, picked, needed, sink, w).Compose(frames);
    }
}

std::string CutWarning(const std::string& name, std::size_t frames) {
    return name + ": the PNG file is cut short after frame " + std::to_string(frames) + "; " +
           (frames == 1 ? "its first frame is used"
                        : "its first " + std::to_string(frames) + " frames are used");
}

// Also takes an animation that SplitApng turned down; the file's own bytes are then decoded as one
// picture.
InputSummary ReadStillPng(const std::string& name, const Bytes& file, const PngChunk& header,
                          bool transparent, const FramePicker& pick, const FrameSink& sink) {
    if (header.type != "IHDR" || header.data.size() != 13) {
        throw InputError(name + ": the PNG file has no IHDR chunk");
    }
    const std::uint32_t width = ReadBigEndian32(header.data, 0);
    const std::uint32_t height = ReadBigEndian32(header.data, 4);
    CheckCanvasSize(name, "the PNG", width, height);
    const std::vector<std::size_t> picked = pick({kStillMs});
    // With nothing picked no pixels are decoded, and the caller gets the summary alone.
    if (!picked.empty()) {
        const PngFrame still{{width, height, 0, 0, kStillMs, 0, 0}, [&file] { return file; }, name};
        ComposeBands(width, height, !transparent, {still}, picked, sink);
    }
    return {"PNG", static_cast<int>(width), static_cast<int>(height), {kStillMs}, {}};
}

}  // namespace

InputSummary ReadPng(const std::string& name, const Bytes& file, const FramePicker& pick,
                     const FrameSink& sink) {
    const PngChunks chunks = ReadPngChunks(file, name);
    const bool transparent = HasTransparency(chunks.chunks);
    std::string broken;
    const std::optional<Apng> apng = SplitApng(chunks, name, broken);
    if (!apng) {
        // A cut file is usable only if SplitApng found frames in it; a still picture that is cut
        // short is refused.
        if (chunks.cut) throw InputError(name + ": the PNG file is cut short");
        const PngChunk none;
        InputSummary still =
            ReadStillPng(name, file, chunks.chunks.empty() ? none : chunks.chunks.front(),
                         transparent, pick, sink);
        if (!broken.empty()) {
            still.warning = name + ": the animation breaks the APNG rules (" + broken +
                            "); its default image is used";
        }
        return still;
    }
    CheckCanvasSize(name, "the animated PNG's canvas", apng->width, apng->height);
    std::vector<int> delaysMs;
    std::vector<PngFrame> frames;
    for (std::size_t i = 0; i < apng->frames.size(); ++i) {
        const ApngFrame& frame = apng->frames[i];
        const std::string frameName = name + " frame " + std::to_string(i + 1);
        delaysMs.push_back(frame.control.delayMs);
        // The function refers to the frame inside `apng`, not to a copy, so `apng` has to stay
        // unchanged until ComposeBands is done.
        frames.push_back(
            {frame.control, [&apng, &frame] { return FramePng(*apng, frame); }, frameName});
    }
    const std::vector<std::size_t> picked = pick(delaysMs);
    if (!picked.empty()) {
        ComposeBands(apng->width, apng->height, !transparent, frames, picked, sink);
    }
    // An animation of a single frame is reported as a plain PNG.
    return {delaysMs.size() > 1 ? "animated PNG" : "PNG", static_cast<int>(apng->width),
            static_cast<int>(apng->height), delaysMs,
            apng->cut ? CutWarning(name, apng->frames.size()) : std::string()};
}

}  // namespace floater::frames
