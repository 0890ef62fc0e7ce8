// The decoders floater-frames reads pictures with, one set for each system: giflib, libpng
// and stb_image on Linux (posix/), the Windows Imaging Component on Windows (win32/). They
// only decode; composing frames, fitting, timing and floater's colour rules are the same
// code on every system.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CanvasRegion.h"
#include "Image.h"

namespace floater::frames {

// --- GIF --------------------------------------------------------------------------------

// Where a GIF's bytes are: the file at `path`, or `bytes` when `path` is empty.
struct GifSource {
    std::string name;  // for messages
    std::filesystem::path path;
    std::span<const std::uint8_t> bytes;
};

// A frame's header: where it lies, its colours and what its graphics control block said, or
// the defaults where it had none.
struct GifFrameHeader {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int colourCount = -1;  // of `colours`, from its own table or the file's; -1: it has none
    std::array<Rgba, 256> colours{};
    int disposal = 0;      // 0 unspecified, 1 keep, 2 to the background, 3 to what was before
    int delayCs = 0;       // hundredths of a second
    int transparent = -1;  // the transparent index, -1 for none
};

inline constexpr int kGifDisposeBackground = 2;
inline constexpr int kGifDisposePrevious = 3;

// Why a GIF could not be read further.
struct GifFailure {
    bool cutShort = false;  // the file ends early; otherwise it is damaged, as `text` says
    std::string text;
};

// One pass over a GIF's records, frame by frame.
class GifDecoder {
  public:
    GifDecoder() = default;
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;
    virtual ~GifDecoder() = default;

    [[nodiscard]] virtual int screenWidth() const = 0;
    [[nodiscard]] virtual int screenHeight() const = 0;

    // Reads up to the next frame's data. False at the end of the frames (ended() is then
    // true) or when the file cannot be read further (failure() says why).
    [[nodiscard]] virtual bool NextFrame(GifFrameHeader& header) = 0;
    // Passes over the frame's data without decoding it; gives the LZW code size (its pixels
    // are below 2 to that power) when asked.
    [[nodiscard]] virtual bool SkipData(int* codeSize = nullptr) = 0;
    // Decodes the frame's colour indices of `part` (a part of the frame on the screen, in
    // screen coordinates, not empty) into `indices`, part.width x part.height, rows top-down;
    // no rows past the last that lies on the screen are decoded where that can be avoided.
    [[nodiscard]] virtual bool ReadIndices(const GifFrameHeader& h, const Region& part,
                                           std::vector<std::uint8_t>& indices) = 0;

    [[nodiscard]] virtual bool ended() const = 0;
    [[nodiscard]] virtual GifFailure failure() const = 0;
};

// Opens `source` from its start; throws InputError when it is no GIF or its screen is larger
// than floater-frames composes (CanvasLimit.h).
[[nodiscard]] std::unique_ptr<GifDecoder> OpenGif(const GifSource& source);

// --- PNG --------------------------------------------------------------------------------

// A PNG decoded a row at a time as 8-bit RGBA (straight alpha, sRGB). An interlaced picture
// may come in passes, each over every row, each adding its pixels to what the row holds.
class PngRows {
  public:
    PngRows() = default;
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    virtual ~PngRows() = default;

    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    [[nodiscard]] virtual int passes() const = 0;
    // The next row, of width() pixels; throws InputError when the data is damaged or cut.
    virtual void ReadRow(Rgba* row) = 0;
};

// Reads the header; throws InputError naming `name` when the file is no readable PNG.
[[nodiscard]] std::unique_ptr<PngRows> OpenPng(std::span<const std::uint8_t> file,
                                               const std::string& name);

// --- other still pictures (BMP, JPEG, TIFF ...) -----------------------------------------

struct StillSize {
    int width = 0;
    int height = 0;
};

// A still picture decoded whole, as 8-bit RGBA rows top-down.
class StillPixels {
  public:
    StillPixels() = default;
    StillPixels(const StillPixels&) = delete;
    StillPixels& operator=(const StillPixels&) = delete;
    virtual ~StillPixels() = default;

    [[nodiscard]] virtual StillSize size() const = 0;
    [[nodiscard]] virtual bool transparent() const = 0;  // it has an alpha channel
    [[nodiscard]] virtual const std::uint8_t* rgba() const = 0;
};

// The size its header gives, decoding nothing. Throws InputError "`name`: not a picture
// floater-frames reads (why)" when the file is of no kind the decoder knows.
[[nodiscard]] StillSize ReadStillSize(const std::string& name, std::span<const std::uint8_t> file);

// Throws the same InputError when the picture cannot be decoded.
[[nodiscard]] std::unique_ptr<StillPixels> DecodeStill(const std::string& name,
                                                       std::span<const std::uint8_t> file);

}  // namespace floater::frames
