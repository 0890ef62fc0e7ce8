// The rc.xml the tests run openbox with: the settings of a plain desktop (smart placement,
// click to focus and raise, Alt+drag to move), and one desktop.
#pragma once

#include <filesystem>

namespace floater::xharness {

// Writes rc.xml into `dir` and returns its path.
std::filesystem::path writeOpenboxConfig(const std::filesystem::path& dir);

}  // namespace floater::xharness
