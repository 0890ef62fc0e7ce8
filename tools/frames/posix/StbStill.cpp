// The decoder of other still pictures on Linux (BMP with or without alpha, JPEG, TGA, PSD,
// PNM ...): stb_image, Debian's shared libstb.
#include <stb_image.h>

#include <memory>
#include <string>

#include "Decoders.h"
#include "InputError.h"
#include "platform/base/UniqueHandle.h"

namespace floater::frames {
namespace {

// stb_image keeps only the reason of its latest failure, so this has to be called before anything
// else is asked of it.
[[noreturn]] void NotAPicture(const std::string& name) {
    throw InputError(name + ": not a picture floater-frames reads (" + stbi_failure_reason() + ")");
}

int Length(std::span<const std::uint8_t> file) { return static_cast<int>(file.size()); }

// Owns the pixel buffer that stb_image allocated and gives it back through stbi_image_free; rgba()
// is valid only as long as this object lives.
class StbPixels final : public StillPixels {
  public:
    StbPixels(stbi_uc* pixels, StillSize size, int channels)
        : pixels_(pixels), size_(size), channels_(channels) {}

    [[nodiscard]] StillSize size() const override { return size_; }
    // Grey or colour with alpha.
    [[nodiscard]] bool transparent() const override { return channels_ == 2 || channels_ == 4; }
    [[nodiscard]] const std::uint8_t* rgba() const override { return pixels_.get(); }

  private:
    platform::UniqueHandle<stbi_uc*, platform::FreeWith<stbi_image_free>> pixels_;
    StillSize size_;
    // The channel count of the file, not of the buffer, which has 4 regardless. A JPEG with 3
    // therefore counts as opaque although its pixels carry an alpha byte.
    int channels_;
};

}  // namespace

StillSize ReadStillSize(const std::string& name, std::span<const std::uint8_t> file) {
    StillSize size;
    int channels = 0;
    // Reads only as far as the size needs, without decoding the pixels, so a caller can learn the
    // dimensions before any buffer is allocated for them.
    if (stbi_info_from_memory(file.data(), Length(file), &size.width, &size.height, &channels) ==
        0) {
        NotAPicture(name);
    }
    return size;
}

std::unique_ptr<StillPixels> DecodeStill(const std::string& name,
                                         std::span<const std::uint8_t> file) {
    StillSize size;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(file.data(), Length(file), &size.width, &size.height, &channels, 4);
    if (pixels == nullptr) NotAPicture(name);
    return std::make_unique<StbPixels>(pixels, size, channels);
}

}  // namespace floater::frames
