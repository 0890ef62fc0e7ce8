// The rc.xml the tests run openbox with: the settings of a plain desktop (smart placement,
// click to focus and raise, Alt+drag to move), and one desktop; and openbox's command line.
#pragma once

#include <filesystem>
#include <string>

#include "xharness/Process.h"

namespace floater::xharness {

// Writes rc.xml into `dir` and returns its path.
std::filesystem::path writeOpenboxConfig(const std::filesystem::path& dir);

// How to start openbox on `displayName` with `home` as its HOME, the rc.xml written below
// it, its logs in `logDir`.
ProcessOptions openboxLaunch(const std::string& displayName, const std::filesystem::path& home,
                             const std::filesystem::path& logDir);

}  // namespace floater::xharness
