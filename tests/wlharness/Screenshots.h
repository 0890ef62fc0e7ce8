// Screenshots of a compositor's output, taken by a program run on it as its user that
// writes them as a PPM file: grim for the wlroots compositors, or another such tool.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wlharness/Compositor.h"
#include "xharness/Geometry.h"
#include "xharness/Image.h"

namespace floater::wlharness {

// Runs `argv` on `session` and reads the picture it writes to `file`. Throws
// std::runtime_error naming the program when it fails or takes longer than 20 s.
xharness::Image toolScreenshot(const Compositor& session, const std::vector<std::string>& argv,
                               const std::filesystem::path& file);

// What grim shows of the output of the compositor `session` runs, whole or only `area`.
xharness::Image grimScreenshot(const Compositor& session, const std::filesystem::path& file,
                               std::optional<xharness::Rect> area);

}  // namespace floater::wlharness
