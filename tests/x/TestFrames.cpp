/*
 * Builds pictures in memory, encodes them as bitmaps and writes them under the numbered names the
 * program plays. Marker frames differ in where their one coloured block lies, so a test can tell
 * them apart by shape.
 */
#include "TestFrames.h"

#include "bmpfile/Bmp24.h"

namespace floater::xtest {

namespace fs = std::filesystem;
using floater::testing::Bytes;

Picture::Picture(int w, int h, std::uint32_t colour)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}

std::uint32_t Picture::at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Picture::set(int x, int y, std::uint32_t colour) {
    pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

// Covers left to left + w - 1 and likewise down; nothing is clipped, so the rectangle must lie
// inside the picture.
void Picture::fill(int left, int top, int w, int h, std::uint32_t colour) {
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) set(x, y, colour);
    }
}

Bytes bmpOf(const Picture& picture) {
    return floater::bmpfile::EncodeBmp24(picture.width, picture.height, picture.pixels);
}

Picture markerFrame(int frame, bool replaced) {
    Picture picture(kFrameCount * kMarkerSize, 2 * kMarkerSize);
    // Dark, and a different colour for every frame.
    const auto colour = static_cast<std::uint32_t>(0x101060 + frame * 0x080400);
    // Frames count from 1 to kFrameCount: frame 3 fills x 20 to 29, and frame 20 ends at the right
    // edge. Its colour is 0x181460 for frame 1 and 0xB06060 for frame 20, with no channel
    // overflowing into the next.
    picture.fill((frame - 1) * kMarkerSize, 0, kMarkerSize, kMarkerSize, colour);
    if (replaced) picture.fill(0, kMarkerSize, kMarkerSize, kMarkerSize, 0xA02020);
    return picture;
}

fs::path framePath(const fs::path& folder, int frame, const std::string& extension) {
    return folder / (std::to_string(frame) + "." + extension);
}

void writeMarkerFrames(const fs::path& folder, const std::string& extension) {
    fs::create_directories(folder);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        writeFile(framePath(folder, frame, extension), bmpOf(markerFrame(frame)));
    }
}

void writeEveryFrame(const fs::path& folder, const Picture& picture) {
    fs::create_directories(folder);
    // Encoded once, so all the files are identical byte for byte.
    const Bytes file = bmpOf(picture);
    for (int frame = 1; frame <= kFrameCount; ++frame) writeFile(framePath(folder, frame), file);
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    floater::bmpfile::WriteFile(path, bytes);
}

void replaceFile(const fs::path& path, const Bytes& bytes) {
    // Outside the folder, so the program never sees it under a name of its own.
    const fs::path fresh = path.parent_path().parent_path() / (path.filename().string() + ".new");
    writeFile(fresh, bytes);
    // gif/3.bmp is first written as 3.bmp.new next to gif. The rename then swaps it in whole, so a
    // reader opening the path gets the old file or the new one, never a half-written one.
    fs::rename(fresh, path);
}

}  // namespace floater::xtest
