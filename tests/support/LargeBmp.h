// Bitmap files of any size for the tests and benchmarks of large pictures, cheap to make:
// the pixel data is left as holes of a sparse file (zeros when read), except for a few
// marked rows of the visible corner. Nothing of the size is held in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace floater::testing {

enum class LargeForm {
    Rgb24BottomUp,  // 5000 pixels wide; canvas rows 0 and 199 carry a pattern
    Rgb24TopDown,   // the same, stored top row first
    Rle8,           // 5000 wide: end-of-line commands, then 3 pixels of colour 1 on top
};

struct LargeBmp {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> corner;  // the top-left 200 x 200 pixels, top row first
};

// Writes a file of `form` of at least `bytes` bytes at `path`. Throws std::runtime_error
// when it cannot be written.
LargeBmp WriteLargeBmp(const std::filesystem::path& path, LargeForm form, std::uint64_t bytes);

}  // namespace floater::testing
