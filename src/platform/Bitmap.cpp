#include "platform/Bitmap.h"

#include <vector>

#include "platform/files/FrameFile.h"

namespace floater::platform {

void TBitmap::LoadFromFile(const std::string& path) {
    // One thread reads files, one at a time: a single buffer serves every load.
    static std::vector<std::uint8_t> fileBytes;
    FrameFile file(path, fileBytes);
    bmp::ReadBmp(file, maxWidth_, maxHeight_, image_);
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    bmp::ReadBmp(bytes, maxWidth_, maxHeight_, image_);
}

void TBitmap::SetVisibleLimit(int width, int height) {
    maxWidth_ = width;
    maxHeight_ = height;
}

}  // namespace floater::platform
