/*
 * Runs a screenshot program to its end and then parses the PPM it left; the grim variant only
 * builds the command line for that.
 */
#include "wlharness/Screenshots.h"

#include <stdexcept>

#include "wlharness/Ppm.h"

namespace floater::wlharness {

namespace fs = std::filesystem;

namespace {

constexpr auto kScreenshotTimeout = 20s;

}  // namespace

xharness::Image toolScreenshot(const Compositor& session, const std::vector<std::string>& argv,
                               const fs::path& file) {
    xharness::Process tool = session.start(argv);
    // The file is read only after the tool has exited with 0, so a half-written picture is not
    // parsed.
    if (tool.waitExit(kScreenshotTimeout) != 0) {
        throw std::runtime_error(fs::path(argv.front()).filename().string() +
                                 " failed: " + tool.readStderr());
    }
    return readPpm(file);
}

xharness::Image grimScreenshot(const Compositor& session, const fs::path& file,
                               std::optional<xharness::Rect> area) {
    std::vector<std::string> argv{"grim", "-t", "ppm"};
    if (area) {
        // grim takes the region as a single argument: x 10, y 20, width 300 and height 40 give
        // "10,20 300x40".
        argv.insert(argv.end(),
                    {"-g", std::to_string(area->x) + "," + std::to_string(area->y) + " " +
                               std::to_string(area->width) + "x" + std::to_string(area->height)});
    }
    argv.push_back(file.string());
    return toolScreenshot(session, argv, file);
}

}  // namespace floater::wlharness
