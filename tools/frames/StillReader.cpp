#include "StillReader.h"

#include <stb_image.h>

#include <memory>

#include "CanvasLimit.h"
#include "InputError.h"

namespace floater::frames {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

[[noreturn]] void NotAPicture(const std::string& name) {
    throw InputError(name + ": not a picture floater-frames reads (" + stbi_failure_reason() + ")");
}

RgbaImage Decode(const std::string& name, const Bytes& file, int& channels) {
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
        file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4));
    if (!pixels) NotAPicture(name);
    RgbaImage image(width, height);
    const stbi_uc* p = pixels.get();
    for (Rgba& out : image.pixels) {
        out = {p[0], p[1], p[2], p[3]};
        p += 4;
    }
    return image;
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
    CheckCanvasSize(name, "the picture", static_cast<std::uint32_t>(width),
                    static_cast<std::uint32_t>(height));
    if (!pick({100}).empty()) {
        const RgbaImage image = Decode(name, file, channels);
        const bool transparent = channels == 2 || channels == 4;  // grey or colour with alpha
        sink({0, image, !transparent, 0, image.height});
    }
    return {"picture", width, height, {100}, {}};
}

}  // namespace floater::frames
