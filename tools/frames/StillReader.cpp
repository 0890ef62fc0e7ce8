#include "StillReader.h"

#include <cstdint>
#include <memory>

#include "CanvasLimit.h"
#include "Decoders.h"
#include "InputError.h"

namespace floater::frames {
namespace {

// These decoders decode a picture whole, and a JPEG with its colour planes beside it (up to
// 7 bytes a pixel at once): this many pixels keep it within the tool's memory bound, and
// take in a 24-megapixel photo.
constexpr std::int64_t kLargestStill = 25'000'000;

void CheckStillSize(const std::string& name, StillSize size) {
    CheckCanvasSize(name, "the picture", static_cast<std::uint32_t>(size.width),
                    static_cast<std::uint32_t>(size.height));
    if (std::int64_t{size.width} * size.height > kLargestStill) {
        throw InputError(name + ": the picture of " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) +
                         " is too large to decode (floater-frames takes " + "at most " +
                         std::to_string(kLargestStill) +
                         " pixels of a picture that is no GIF or PNG)");
    }
}

// The decoded picture handed over in bands of rows, so that no second copy of it is made.
void Decode(const std::string& name, const Bytes& file, const FrameSink& sink) {
    const std::unique_ptr<StillPixels> pixels = DecodeStill(name, file);
    const StillSize size = pixels->size();
    CheckStillSize(name, size);
    const std::uint8_t* p = pixels->rgba();
    for (const Band& band : BandsOf(size.width, size.height)) {
        RgbaImage rows(size.width, band.rows);
        for (Rgba& out : rows.pixels) {
            out = {p[0], p[1], p[2], p[3]};
            p += 4;
        }
        sink({0, rows, !pixels->transparent(), band.top, size.height});
    }
}

}  // namespace

InputSummary ReadStill(const std::string& name, const Bytes& file, const FramePicker& pick,
                       const FrameSink& sink) {
    const StillSize size = ReadStillSize(name, file);
    CheckStillSize(name, size);
    if (!pick({100}).empty()) Decode(name, file, sink);
    return {"picture", size.width, size.height, {100}, {}};
}

}  // namespace floater::frames
