// stb_image's implementation lives here, with only its BMP decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include "Peers.h"

namespace floater::bench {

namespace {

// Takes over the buffer from stb_image and frees it after the optional copy. A null buffer means
// that decoding failed; width and height are then not looked at.
bool Finish(stbi_uc* rgba, int width, int height, PixelCheck* check) {
    benchmark::DoNotOptimize(rgba);
    if (rgba == nullptr) return false;
    if (check != nullptr) {
        check->clear();
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < count; ++i) {
            const stbi_uc* p = rgba + 4 * i;
            // The bytes come as red, green, blue, alpha: 0x12, 0x34, 0x56 become 0x123456, and
            // alpha is left out.
            check->push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
        }
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace

bool StbDecode(std::span<const std::uint8_t> file, PixelCheck* check) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file holds, which Finish relies on
    // when it steps through the buffer.
    stbi_uc* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width,
                                          &height, &channels, 4);
    return Finish(rgba, width, height, check);
}

bool StbLoad(const char* path, PixelCheck* check) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load(path, &width, &height, &channels, 4);
    return Finish(rgba, width, height, check);
}

}  // namespace floater::bench
