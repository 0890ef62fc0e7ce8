// Xft and the libraries under it are loaded by the first error box, not at start-up: a
// program that plays its frames without an error never maps them. Read from the process's
// /proc/<pid>/maps.
#include "Floater.h"
// After GoogleTest (see Floater.h).
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameWatch.h"
#include "TestFrames.h"
#include "xharness/PollUntil.h"

namespace floater::xtest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The libraries the box draws with, and the two biggest of those Xft brings along.
const std::vector<std::string> kBoxLibraries = {"libXft.so", "libfontconfig.so", "libfreetype.so"};

// The file names of every file mapped into `pid` now.
std::vector<std::string> mappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos) names.push_back(fs::path(line.substr(slash)).filename());
    }
    return names;
}

// Those of `libraries` that `pid` maps, e.g. "libXft.so" for libXft.so.2.3.6.
std::vector<std::string> mappedOf(pid_t pid, const std::vector<std::string>& libraries) {
    const std::vector<std::string> files = mappedFiles(pid);
    std::vector<std::string> found;
    for (const std::string& library : libraries) {
        const bool mapped = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return file.starts_with(library);
        });
        if (mapped) found.push_back(library);
    }
    return found;
}

bool hasViewableDialog(const xh::XClient& x, pid_t pid) {
    for (const Window w : x.findWindowsByPid(pid)) {
        const std::vector<std::string> types = x.atomNames(w, "_NET_WM_WINDOW_TYPE");
        const bool dialog =
            std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != types.end();
        if (dialog && x.isViewable(w)) return true;
    }
    return false;
}

class BoxLibrariesTest : public xh::WmTest {};

// A full turn of frames, looked at frame by frame, and none of the box's libraries at any
// look.
TEST_P(BoxLibrariesTest, NoneIsMappedWhileValidFramesPlay) {
    writeMarkerFrames(desktop().runDir() / "gif");
    const Floater f = startFloater(desktop());
    FrameWatch watch(x(), f.window);
    const Cycle cycle = everyFrame();
    std::vector<std::string> mapped;
    EXPECT_TRUE(xh::pollUntil(
        [&] {
            watch.sample();
            mapped = mappedOf(f.process.pid(), kBoxLibraries);
            return !mapped.empty() || sawStepsInOrder(watch.seen(), cycle, cycle.size());
        },
        20s))
        << "seen: " << watch.describe();
    EXPECT_EQ(mapped, std::vector<std::string>{});
    EXPECT_EQ(f.process.readStderr(), "");
}

// No gif folder: the first tick fails and its report's box has loaded Xft.
TEST_P(BoxLibrariesTest, XftIsMappedOnceABoxShows) {
    xh::Process& p = desktop().start({floaterBinary()});
    ASSERT_TRUE(xh::pollUntil([&] { return hasViewableDialog(x(), p.pid()); })) << p.readStderr();
    EXPECT_EQ(mappedOf(p.pid(), kBoxLibraries), kBoxLibraries);
}

INSTANTIATE_TEST_SUITE_P(Wms, BoxLibrariesTest, ::testing::Values(xh::WmKind::NoWm),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
