/*
 * Decodes a whole still picture from memory with stb_image, copies it into an RgbaImage and passes
 * it to the sink once. Failure to decode and oversized pictures both end in InputError.
 */
#include "StillReader.h"

#include <stb_image.h>

#include <memory>
#include <string>
#include <utility>

#include "InputError.h"

namespace floater::frames {
namespace {

constexpr int kLargestSide = 16384;

// Lets unique_ptr release stb_image's buffer on every way out, including the throws.
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

InputSummary ReadStill(const std::filesystem::path& path, const Bytes& file,
                       const FrameSink& sink) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, while `channels` still receives
    // the file's own count, needed below to tell whether it had alpha.
    const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4));
    if (!pixels) {
        throw InputError(path.string() + ": not a picture floater-frames reads (" +
                         stbi_failure_reason() + ")");
    }
    if (width > kLargestSide || height > kLargestSide) {
        throw InputError(path.string() + ": the picture's size " + std::to_string(width) + " x " +
                         std::to_string(height) + " is not supported");
    }
    RgbaImage image(width, height);
    const stbi_uc* p = pixels.get();
    for (Rgba& out : image.pixels) {
        out = {p[0], p[1], p[2], p[3]};
        p += 4;
    }
    const bool transparent = channels == 2 || channels == 4;  // grey or colour with alpha
    sink(transparent ? image : WithWhiteCleared(std::move(image)), 100);
    return {"picture", width, height, 1};
}

}  // namespace floater::frames
