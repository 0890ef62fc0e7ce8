// SDL2's BMP loader, then SDL's conversion of the surface to ARGB8888.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Peers.h"

namespace floater::bench {

namespace {

// Rows are found through the pitch, which is in bytes and may be larger than four times the width.
// The mask drops alpha, leaving 0x00RRGGBB.
void CopyOut(const SDL_Surface* surface, PixelCheck& check) {
    check.clear();
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) check.push_back(row[x] & 0xFFFFFFU);
    }
}

// Takes over the loaded surface and frees it on both paths after the conversion, so callers must
// not use it again. A null surface, from a failed load, gives false.
bool Convert(SDL_Surface* loaded, PixelCheck* check) {
    if (loaded == nullptr) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) return false;
    benchmark::DoNotOptimize(converted->pixels);
    if (check != nullptr) CopyOut(converted, *check);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace

bool SdlDecode(std::span<const std::uint8_t> file, PixelCheck* check) {
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The 1 makes SDL close the stream itself, even when loading fails.
    return Convert(SDL_LoadBMP_RW(stream, 1), check);
}

bool SdlLoad(const char* path, PixelCheck* check) { return Convert(SDL_LoadBMP(path), check); }

}  // namespace floater::bench
