#include "StillReader.h"

#include <stb_image.h>

#include <cstdint>
#include <memory>

#include "CanvasLimit.h"
#include "InputError.h"

namespace floater::frames {
namespace {

// stb_image decodes a picture whole, and a JPEG with its colour planes beside it (up to 7
// bytes a pixel at once): this many pixels keep it within the tool's memory bound, and take
// in a 24-megapixel photo.
constexpr std::int64_t kLargestStill = 25'000'000;

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

[[noreturn]] void NotAPicture(const std::string& name) {
    throw InputError(name + ": not a picture floater-frames reads (" + stbi_failure_reason() + ")");
}

void CheckStillSize(const std::string& name, int width, int height) {
    CheckCanvasSize(name, "the picture", static_cast<std::uint32_t>(width),
                    static_cast<std::uint32_t>(height));
    if (std::int64_t{width} * height > kLargestStill) {
        throw InputError(name + ": the picture of " + std::to_string(width) + " x " +
                         std::to_string(height) + " is too large to decode (floater-frames takes " +
                         "at most " + std::to_string(kLargestStill) +
                         " pixels of a picture that is no GIF or PNG)");
    }
}

// The decoded picture handed over in bands of rows, so that no second copy of it is made.
void Decode(const std::string& name, const Bytes& file, const FrameSink& sink) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4));
    if (!pixels) NotAPicture(name);
    CheckStillSize(name, width, height);
    const bool transparent = channels == 2 || channels == 4;  // grey or colour with alpha
    const stbi_uc* p = pixels.get();
    for (const Band& band : BandsOf(width, height)) {
        RgbaImage rows(width, band.rows);
        for (Rgba& out : rows.pixels) {
            out = {p[0], p[1], p[2], p[3]};
            p += 4;
        }
        sink({0, rows, !transparent, band.top, height});
    }
}

}  // namespace

InputSummary ReadStill(const std::string& name, const Bytes& file, const FramePicker& pick,
                       const FrameSink& sink) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                              &channels) == 0) {
        NotAPicture(name);
    }
    CheckStillSize(name, width, height);
    if (!pick({100}).empty()) Decode(name, file, sink);
    return {"picture", width, height, {100}, {}};
}

}  // namespace floater::frames
