#include "PngReader.h"

#include <png.h>

#include <optional>

#include "ApngFile.h"
#include "CanvasLimit.h"
#include "CanvasRegion.h"
#include "InputError.h"
#include "platform/base/NonCopyable.h"

namespace floater::frames {
namespace {

// png_image_free may be called again after libpng has freed the image itself.
class PngImage : platform::NonCopyable {
  public:
    PngImage() { image_.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image_); }
    png_image* operator->() { return &image_; }
    png_image* get() { return &image_; }

  private:
    png_image image_{};
};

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

void Place(const RgbaImage& frame, const FrameControl& c, RgbaImage& canvas) {
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            Rgba& out = canvas.at(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
            out = c.blend == 1 ? Over(frame.at(x, y), out) : frame.at(x, y);
        }
    }
}

// Alpha in the colour type (grey or RGB with alpha), or a tRNS chunk.
bool HasTransparency(const std::vector<PngChunk>& chunks) {
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IHDR" && chunk.data.size() == 13 && (chunk.data[9] & 4) != 0)
            return true;
        if (chunk.type == "tRNS") return true;
    }
    return false;
}

void CheckInside(const Apng& apng, const FrameControl& c, const std::string& frameName) {
    if (c.width < 1 || c.height < 1 || c.x > apng.width || c.width > apng.width - c.x ||
        c.y > apng.height || c.height > apng.height - c.y) {
        throw InputError(frameName + ": the frame lies outside the picture");
    }
}

void Compose(const Apng& apng, const std::string& name, bool transparent,
             const std::vector<std::size_t>& picked, const FrameSink& sink) {
    RgbaImage canvas(static_cast<int>(apng.width), static_cast<int>(apng.height));
    for (std::size_t i = 0; i < apng.frames.size(); ++i) {
        const FrameControl& c = apng.frames[i].control;
        const std::string frameName = name + " frame " + std::to_string(i + 1);
        CheckInside(apng, c, frameName);
        const RgbaImage frame = DecodePng(FramePng(apng, apng.frames[i]), frameName);
        const Region region = OnCanvas(c.x, c.y, c.width, c.height, canvas);
        const bool isPicked = IsPicked(picked, i);
        // A first frame cannot go back to what was before it: it goes back to transparent.
        // Any other that goes back changes nothing unless it is shown.
        const bool restores = c.dispose == 2 && i > 0;
        if (restores && !isPicked) continue;
        const RgbaImage before = restores ? CopyRegion(canvas, region) : RgbaImage();
        Place(frame, c, canvas);
        if (isPicked) sink({i, canvas, !transparent, 0, canvas.height});
        if (c.dispose == 1 || (c.dispose == 2 && !restores)) {
            FillRegion(region, kTransparent, canvas);
        }
        if (restores) PutRegion(before, region, canvas);
    }
}

std::string CutWarning(const std::string& name, std::size_t frames) {
    return name + ": the PNG file is cut short after frame " + std::to_string(frames) + "; " +
           (frames == 1 ? "its first frame is used"
                        : "its first " + std::to_string(frames) + " frames are used");
}

InputSummary ReadStillPng(const std::string& name, const Bytes& file, bool transparent,
                          const FramePicker& pick, const FrameSink& sink) {
    PngImage image;
    if (png_image_begin_read_from_memory(image.get(), file.data(), file.size()) == 0) {
        throw InputError(name + ": not a readable PNG (" + image->message + ")");
    }
    const auto width = static_cast<int>(image->width);
    const auto height = static_cast<int>(image->height);
    CheckCanvasSize(name, "the PNG", image->width, image->height);
    if (!pick({100}).empty()) {
        const RgbaImage still = DecodePng(file, name);
        sink({0, still, !transparent, 0, still.height});
    }
    return {"PNG", width, height, {100}, {}};
}

}  // namespace

RgbaImage DecodePng(const Bytes& file, const std::string& name) {
    PngImage image;
    if (png_image_begin_read_from_memory(image.get(), file.data(), file.size()) == 0) {
        throw InputError(name + ": not a readable PNG (" + image->message + ")");
    }
    CheckCanvasSize(name, "the PNG", image->width, image->height);
    image->format = PNG_FORMAT_RGBA;
    RgbaImage out(static_cast<int>(image->width), static_cast<int>(image->height));
    if (png_image_finish_read(image.get(), nullptr, out.pixels.data(), 0, nullptr) == 0) {
        throw InputError(name + ": not a readable PNG (" + image->message + ")");
    }
    return out;
}

InputSummary ReadPng(const std::string& name, const Bytes& file, const FramePicker& pick,
                     const FrameSink& sink) {
    const PngChunks chunks = ReadPngChunks(file, name);
    const bool transparent = HasTransparency(chunks.chunks);
    const std::optional<Apng> apng = SplitApng(chunks, name);
    if (!apng) {
        if (chunks.cut) throw InputError(name + ": the PNG file is cut short");
        return ReadStillPng(name, file, transparent, pick, sink);
    }
    CheckCanvasSize(name, "the animated PNG's canvas", apng->width, apng->height);
    std::vector<int> delaysMs;
    for (const ApngFrame& frame : apng->frames) delaysMs.push_back(frame.control.delayMs);
    const std::vector<std::size_t> picked = pick(delaysMs);
    if (!picked.empty()) Compose(*apng, name, transparent, picked, sink);
    return {delaysMs.size() > 1 ? "animated PNG" : "PNG", static_cast<int>(apng->width),
            static_cast<int>(apng->height), delaysMs,
            apng->cut ? CutWarning(name, apng->frames.size()) : std::string()};
}

}  // namespace floater::frames
