#include "DragFrames.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Floater.h"
#include "support/BmpWriter.h"

namespace floater::xtest {

namespace {

using floater::testing::Bytes;

constexpr int kFrameCount = 20;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t pixel(int x, int y, int frame, FrameStyle style) {
    const bool marker = y == 0 && x >= kWindowSize - frame;
    const bool seeThrough = style == FrameStyle::LeftHalfSeeThrough && x < kWindowSize / 2;
    return marker || seeThrough ? kWhite : kFigureColour;
}

// One row as BMP stores it: blue, green, red per pixel.
Bytes row(int y, int frame, FrameStyle style) {
    Bytes bytes;
    for (int x = 0; x < kWindowSize; ++x) {
        const std::uint32_t rgb = pixel(x, y, frame, style);
        bytes.push_back(static_cast<std::uint8_t>(rgb));
        bytes.push_back(static_cast<std::uint8_t>(rgb >> 8));
        bytes.push_back(static_cast<std::uint8_t>(rgb >> 16));
    }
    return bytes;
}

Bytes frameFile(int frame, FrameStyle style) {
    std::vector<Bytes> rows;  // bottom row first
    for (int y = kWindowSize - 1; y >= 0; --y) rows.push_back(row(y, frame, style));
    floater::testing::BmpFields fields;
    fields.width = kWindowSize;
    fields.height = kWindowSize;
    fields.bitCount = 24;
    fields.pixels = floater::testing::PaddedRows(rows);
    return floater::testing::WriteBmp(fields);
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writeFrames(const std::filesystem::path& runDir, FrameStyle style) {
    const std::filesystem::path dir = runDir / "gif";
    std::filesystem::create_directories(dir);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        writeFile(dir / (std::to_string(frame) + ".bmp"), frameFile(frame, style));
    }
}

}  // namespace floater::xtest
