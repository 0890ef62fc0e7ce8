// Frames for the program to play, written as 24-bit bitmap files into its gif folder.
//
// A marker frame is 200x20 and pure white but for one 10x10 block in its top row of
// blocks, at x = (N - 1) * 10 for frame N, so its SHAPE region alone tells which frame is
// on screen. A "replaced" marker frame also has the block below the first one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BmpWriter.h"

namespace floater::xtest {

inline constexpr int kFrameCount = 20;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr int kMarkerSize = 10;

// Pixels 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h, std::uint32_t colour = kWhite);
    [[nodiscard]] std::uint32_t at(int x, int y) const;
    void set(int x, int y, std::uint32_t colour);
    void fill(int left, int top, int w, int h, std::uint32_t colour);
};

// A bottom-up 24-bit file of `picture`.
floater::testing::Bytes bmpOf(const Picture& picture);

Picture markerFrame(int frame, bool replaced = false);

// `folder`/N.`extension`, e.g. gif/7.bmp.
std::filesystem::path framePath(const std::filesystem::path& folder, int frame,
                                const std::string& extension = "bmp");

// Creates `folder` and writes marker frames 1 to 20 into it.
void writeMarkerFrames(const std::filesystem::path& folder, const std::string& extension = "bmp");
// Creates `folder` and writes `picture` as every frame.
void writeEveryFrame(const std::filesystem::path& folder, const Picture& picture);

void writeFile(const std::filesystem::path& path, const floater::testing::Bytes& bytes);
// Writes `bytes` beside `path` and renames the new file over it, as an editor saves.
void replaceFile(const std::filesystem::path& path, const floater::testing::Bytes& bytes);

}  // namespace floater::xtest
