// Wine's own tools as the tests run them: to their end, with their output kept for a failure.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace floater::winetest {

// Runs `argv` to its end; throws std::runtime_error with its stderr when it fails (and
// `mayFail` is false) or does not end within `timeout`.
void runToEnd(std::vector<std::string> argv, const std::filesystem::path& logDir,
              std::chrono::milliseconds timeout, bool mayFail = false);

// Ends the prefix's wineserver and every Wine process with it, and waits until it is gone.
void endWine();

}  // namespace floater::winetest
