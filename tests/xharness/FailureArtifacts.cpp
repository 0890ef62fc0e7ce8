/*
 * Derives a folder from the artifact root and the running test's name, creates it, and fills a
 * given folder with a screenshot and copied logs.
 */
#include "xharness/FailureArtifacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "xharness/Png.h"
#include "xharness/XClient.h"

namespace floater::xharness {

namespace {

std::filesystem::path artifactRoot() {
    const char* fromEnv = std::getenv("FLOATER_TEST_ARTIFACTS");
    // A variable that is set but empty counts as unset.
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    return XHARNESS_ARTIFACT_DIR;
}

std::string currentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? "outside-a-test"
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have '/' in their names, which would nest folders:
    // "Changes/WmChangeTest.X/Replaced" becomes "Changes_WmChangeTest.X_Replaced".
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace

std::filesystem::path artifactDirForCurrentTest() {
    const std::filesystem::path dir = artifactRoot() / currentTestName();
    std::filesystem::create_directories(dir);
    return dir;
}

void saveScreenshot(const XClient& x, const std::filesystem::path& dir, const std::string& name) {
    try {
        writePng(dir / name, x.grabScreen());
    } catch (const std::exception& e) {
        std::cerr << "xharness: no screenshot: " << e.what() << "\n";
    }
}

void copyLogs(const std::filesystem::path& logDir, const std::filesystem::path& dir) {
    // With an error code passed, a log folder that cannot be opened gives an empty loop, and a
    // file that fails to copy is skipped while the rest go on.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(logDir, ignored)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
}

}  // namespace floater::xharness
