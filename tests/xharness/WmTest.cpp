/*
 * Builds one test's desktop and takes it down in an order that keeps the evidence of a failure.
 * The log and run folders exist before the display that is handed the log folder.
 */
#include "xharness/WmTest.h"

#include <iostream>

#include "xharness/FailureArtifacts.h"

namespace floater::xharness {

XDesktop::XDesktop(const TestDisplayOptions& options)
    : temp_("floater-xtest"),
      logDir_(temp_.subdir("logs")),
      runDir_(temp_.subdir("run")),
      display_(options, logDir_) {}

XDesktop::~XDesktop() {
    const bool failed = ::testing::Test::HasFailure();
    const std::filesystem::path dir = failed ? artifactDirForCurrentTest() : "";
    // Has to come before the clears below, which take the test's windows off the screen.
    if (failed) saveScreenshot(display_.x(), dir);
    windows_.clear();
    programs_.clear();  // their logs are complete once they ended
    if (!failed) return;
    copyLogs(logDir_, dir);
    std::cerr << "xharness: screenshot and logs of the failed test are in " << dir.string() << "\n";
}

Process& XDesktop::start(std::vector<std::string> argv) {
    // A std::list never moves its elements, so the returned reference stays valid while further
    // programs start.
    return programs_.emplace_back(display_.start(std::move(argv), runDir_));
}

TestWindow& XDesktop::createWindow(const TestWindowOptions& options) {
    return windows_.emplace_back(x(), options);
}

std::string wmKindTestName(const ::testing::TestParamInfo<WmKind>& info) {
    return wmKindName(info.param);
}

}  // namespace floater::xharness
