// Small inputs of every kind floater-frames reads, written for its tests: what each shows
// is said above it, for the tests that check the frames made of it pixel by pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "InputPictures.h"

namespace floater::testing {

inline constexpr Rgba8 kRed{200, 30, 40, 255};
inline constexpr Rgba8 kGreen{20, 160, 60, 255};
inline constexpr Rgba8 kBlue{30, 60, 200, 255};
inline constexpr Rgba8 kClear{0, 0, 0, 0};
inline constexpr Rgba8 kYellow{230, 200, 20, 255};
inline constexpr Rgba8 kStripes[] = {kRed, kGreen, kBlue};
inline constexpr std::uint8_t kAlphas[] = {0, 30, 60, 100, 126, 127, 128, 129, 200, 255};

// Each writes its input into `folder` and gives the name to pass to floater-frames.

// 60 x 40: a red left half that stays; a green square that goes back to transparent; a
// blue square with a see-through pixel that goes back to what was before it; then a white
// strip. Index 0 is the transparent one.
std::string DisposalGif(const std::filesystem::path& folder);
// 40 x 40: red but for a clear corner; a half-clear green square composed over it that
// goes back to transparent; a blue square that goes back to what was before; a clear
// square that replaces what is under it.
std::string OffsetsApng(const std::filesystem::path& folder);
// 10 x 2 of soft alpha (kAlphas): a dark colour above, white below.
std::string SoftAlphaPng(const std::filesystem::path& folder);
// 30 x 30, stored interlaced, row y in RowColour(y).
std::string InterlacedGif(const std::filesystem::path& folder);
Rgba8 RowColour(int y);
// 64 x 16 of 16-bit colours that 8 bits hold only rounded, clear in its 8 x 8 top-left corner.
std::string DeepPng(const std::filesystem::path& folder);
// ImageMagick's frames of an animation: numbered from 0, 32-bit BMPs, the background
// transparent black; each a 10 x 10 square of kStripes in the middle of 20 x 20.
std::string MagickFolder(const std::filesystem::path& folder);
// 20 x 20, 24-bit, no alpha: a dark square on floater's own see-through white.
std::string OpaqueBmp(const std::filesystem::path& folder);
// A folder of numbered pictures, numbered as people do (0, 1, 2, 10): 10 x 10 in kStripes,
// the last 20 x 20 in kYellow; and a file without a number that is not a picture.
std::string NumberedFolder(const std::filesystem::path& folder);

}  // namespace floater::testing
