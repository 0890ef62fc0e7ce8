#include "PngReader.h"

#include <png.h>

#include <optional>

#include "Delays.h"
#include "InputError.h"
#include "platform/base/NonCopyable.h"

namespace floater::frames {
namespace {

constexpr std::uint32_t kLargestSide = 16384;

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

// The fcTL chunk: where a frame goes, how long it shows and what happens around it.
struct FrameControl {
    std::uint32_t width = 0, height = 0, x = 0, y = 0;
    int delayMs = 0;
    std::uint8_t dispose = 0;  // 0 none, 1 to transparent, 2 to what was there before
    std::uint8_t blend = 0;    // 0 replaces, 1 composes over
};

struct ApngFrame {
    FrameControl control;
    Bytes data;  // the frame's compressed rows, as IDAT would hold them
};

struct Apng {
    PngChunk header;               // IHDR
    std::vector<PngChunk> shared;  // PLTE, tRNS, gAMA ...: chunks before the first IDAT
    std::vector<ApngFrame> frames;
    std::uint32_t width = 0, height = 0;
};

FrameControl ReadFrameControl(const Bytes& d, const std::string& name) {
    if (d.size() != 26) throw InputError(name + ": a frame's fcTL chunk has the wrong size");
    FrameControl c;
    c.width = ReadBigEndian32(d, 4);
    c.height = ReadBigEndian32(d, 8);
    c.x = ReadBigEndian32(d, 12);
    c.y = ReadBigEndian32(d, 16);
    const int numerator = ReadBigEndian16(d, 20);
    const int denominator = ReadBigEndian16(d, 22) == 0 ? 100 : ReadBigEndian16(d, 22);
    c.delayMs = ShownDelayMs((numerator * 1000 + denominator / 2) / denominator);
    c.dispose = d[24];
    c.blend = d[25];
    return c;
}

std::optional<Apng> SplitApng(const std::vector<PngChunk>& chunks, const std::string& name) {
    Apng apng;
    bool animated = false;
    bool seenImageData = false;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IHDR" && chunk.data.size() == 13) {
            apng.header = chunk;
            apng.width = ReadBigEndian32(chunk.data, 0);
            apng.height = ReadBigEndian32(chunk.data, 4);
        } else if (chunk.type == "acTL") {
            animated = true;
        } else if (chunk.type == "fcTL") {
            apng.frames.push_back({ReadFrameControl(chunk.data, name), {}});
        } else if (chunk.type == "IDAT") {
            // The default image is the first frame only when an fcTL came before it.
            if (!apng.frames.empty()) {
                Bytes& data = apng.frames.back().data;
                data.insert(data.end(), chunk.data.begin(), chunk.data.end());
            }
            seenImageData = true;
        } else if (chunk.type == "fdAT" && !apng.frames.empty() && chunk.data.size() >= 4) {
            Bytes& data = apng.frames.back().data;
            data.insert(data.end(), chunk.data.begin() + 4, chunk.data.end());
        } else if (!seenImageData && chunk.type != "IEND") {
            apng.shared.push_back(chunk);
        }
    }
    if (!animated) return std::nullopt;
    if (apng.header.type.empty()) throw InputError(name + ": the PNG file has no IHDR chunk");
    if (apng.frames.empty()) throw InputError(name + ": the animated PNG has no frames");
    return apng;
}

// A PNG of its own for one frame: the file's header with the frame's size, the shared chunks
// and the frame's rows.
Bytes FramePng(const Apng& apng, const ApngFrame& frame) {
    PngChunk header{"IHDR", {}};
    PutBigEndian32(header.data, frame.control.width);
    PutBigEndian32(header.data, frame.control.height);
    header.data.insert(header.data.end(), apng.header.data.begin() + 8, apng.header.data.end());
    std::vector<PngChunk> chunks{header};
    chunks.insert(chunks.end(), apng.shared.begin(), apng.shared.end());
    chunks.push_back({"IDAT", frame.data});
    chunks.push_back({"IEND", {}});
    return WritePngChunks(chunks);
}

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

void Clear(const FrameControl& c, RgbaImage& canvas) {
    for (std::uint32_t y = c.y; y < c.y + c.height; ++y) {
        for (std::uint32_t x = c.x; x < c.x + c.width; ++x) {
            canvas.at(static_cast<int>(x), static_cast<int>(y)) = kTransparent;
        }
    }
}

void CheckSize(std::uint32_t width, std::uint32_t height, const std::string& name) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        throw InputError(name + ": the PNG's size " + std::to_string(width) + " x " +
                         std::to_string(height) + " is not supported");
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

void Compose(const Apng& apng, const std::string& name, bool transparent, const FrameSink& sink) {
    CheckSize(apng.width, apng.height, name);
    RgbaImage canvas(static_cast<int>(apng.width), static_cast<int>(apng.height));
    for (std::size_t i = 0; i < apng.frames.size(); ++i) {
        const FrameControl& c = apng.frames[i].control;
        const std::string frameName = name + " frame " + std::to_string(i + 1);
        if (c.width < 1 || c.height < 1 || c.x > apng.width || c.width > apng.width - c.x ||
            c.y > apng.height || c.height > apng.height - c.y) {
            throw InputError(frameName + ": the frame lies outside the picture");
        }
        const RgbaImage frame = DecodePng(FramePng(apng, apng.frames[i]), frameName);
        // A first frame cannot go back to what was before it: it goes back to transparent.
        const bool restores = c.dispose == 2 && i > 0;
        const RgbaImage before = restores ? canvas : RgbaImage();
        Place(frame, c, canvas);
        sink(transparent ? canvas : WithWhiteCleared(canvas), c.delayMs);
        if (c.dispose == 1 || (c.dispose == 2 && !restores)) Clear(c, canvas);
        if (restores) canvas = before;
    }
}

}  // namespace

RgbaImage DecodePng(const Bytes& file, const std::string& name) {
    PngImage image;
    if (png_image_begin_read_from_memory(image.get(), file.data(), file.size()) == 0) {
        throw InputError(name + ": not a readable PNG (" + image->message + ")");
    }
    CheckSize(image->width, image->height, name);
    image->format = PNG_FORMAT_RGBA;
    RgbaImage out(static_cast<int>(image->width), static_cast<int>(image->height));
    if (png_image_finish_read(image.get(), nullptr, out.pixels.data(), 0, nullptr) == 0) {
        throw InputError(name + ": not a readable PNG (" + image->message + ")");
    }
    return out;
}

InputSummary ReadPng(const std::filesystem::path& path, const Bytes& file, const FrameSink& sink) {
    const std::string name = path.string();
    const std::vector<PngChunk> chunks = ReadPngChunks(file, name);
    const bool transparent = HasTransparency(chunks);
    const std::optional<Apng> apng = SplitApng(chunks, name);
    if (!apng) {
        const RgbaImage still = DecodePng(file, name);
        sink(transparent ? still : WithWhiteCleared(still), 100);
        return {"PNG", still.width, still.height, 1};
    }
    Compose(*apng, name, transparent, sink);
    const int frames = static_cast<int>(apng->frames.size());
    return {frames > 1 ? "animated PNG" : "PNG", static_cast<int>(apng->width),
            static_cast<int>(apng->height), frames};
}

}  // namespace floater::frames
