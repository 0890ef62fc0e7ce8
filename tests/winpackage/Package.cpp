/*
 * Finds the zip in the Windows build folder, unpacks it into a temporary folder and runs the tools
 * that inspect the result. Both child processes get 60 seconds and a log folder of their own, and
 * a failure becomes a std::runtime_error that carries the tool's stderr.
 */
#include "Package.h"

#include <stdexcept>

#include "xharness/Process.h"

namespace floater::winpackage {

namespace xh = floater::xharness;
using namespace std::chrono_literals;

fs::path BuiltZip() {
    const fs::path zip = fs::path(FLOATER_WINDOWS_BUILD) / (kFolderName + ".zip");
    return fs::exists(zip) ? zip : fs::path();
}

bool FramesToolBuilt() {
    return fs::exists(fs::path(FLOATER_WINDOWS_BUILD) / "floater-frames.exe");
}

std::string RunTool(const std::vector<std::string>& argv) {
    // Declared before the process, so the logs outlive it and can still be read below.
    const xh::TempDir logs;
    xh::Process tool(xh::ProcessOptions{.argv = argv, .logDir = logs.path()});
    const auto code = tool.waitExit(60s);
    // No exit code within the time is an empty optional, which also differs from 0.
    if (code != 0) {
        throw std::runtime_error(argv.front() + " failed (" +
                                 (code ? "exit code " + std::to_string(*code) : "no end") +
                                 "): " + tool.readStderr());
    }
    return tool.readStdout();
}

UnpackedPackage::UnpackedPackage() : temp_("floater-package") {
    const fs::path zip = BuiltZip();
    if (zip.empty()) throw std::runtime_error("the zip is not built");
    // cmake reads zip files, and is there wherever the project is built.
    const xh::TempDir logs;
    // tar extracts into its working folder, hence root() here.
    xh::Process unpack(xh::ProcessOptions{.argv = {FLOATER_CMAKE, "-E", "tar", "xf", zip.string()},
                                          .workDir = root(),
                                          .logDir = logs.path()});
    if (unpack.waitExit(60s) != 0) {
        throw std::runtime_error("cannot unpack " + zip.string() + ": " + unpack.readStderr());
    }
}

}  // namespace floater::winpackage
