// Reads the binary PPM (P6, maxval 255) that grim writes with -t ppm.
#pragma once

#include <filesystem>

#include "xharness/Image.h"

namespace floater::wlharness {

// Throws std::runtime_error when the file is not such a PPM.
[[nodiscard]] xharness::Image readPpm(const std::filesystem::path& path);

}  // namespace floater::wlharness
