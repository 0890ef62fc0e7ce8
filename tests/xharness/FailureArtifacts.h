// What a failed X test leaves behind for the developer: a screenshot of the screen and the
// logs of every process it ran, in <artifact root>/<Suite>.<Test>/. The root is
// $FLOATER_TEST_ARTIFACTS, or build/test-artifacts.
#pragma once

#include <filesystem>
#include <string>

namespace floater::xharness {

class XClient;

// The folder for the running GoogleTest test (created).
std::filesystem::path artifactDirForCurrentTest();

// Saves what is on screen as <dir>/<name> (a failure is reported, not thrown).
void saveScreenshot(const XClient& x, const std::filesystem::path& dir,
                    const std::string& name = "screen.png");
// Copies the files of `logDir` into `dir`.
void copyLogs(const std::filesystem::path& logDir, const std::filesystem::path& dir);

}  // namespace floater::xharness
