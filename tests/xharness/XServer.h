// An Xvfb of its own for one test: it picks a free display number itself (-displayfd), so
// tests running in parallel never share or fight over a display.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "xharness/Process.h"

namespace floater::xharness {

struct XServerOptions {
    int width = 800;
    int height = 600;
    int depth = 24;                        // the screen's depth: 8, 15, 16, 24, 30 ...
    std::filesystem::path logDir{};        // Xvfb's stdout and stderr go here
    std::vector<std::string> extraArgs{};  // more Xvfb options, e.g. "-br"
    std::chrono::milliseconds startTimeout = 10s;
};

class XServer {
  public:
    // Returns once the server accepts connections; throws std::runtime_error (with
    // Xvfb's stderr) when it does not start in time.
    explicit XServer(const XServerOptions& options);
    XServer(int width, int height, const std::filesystem::path& logDir);

    [[nodiscard]] const std::string& displayName() const { return displayName_; }  // ":N"
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Process& process() { return *process_; }

  private:
    int width_;
    int height_;
    std::optional<Process> process_;
    std::string displayName_;
};

// A display name (":N") that no X server on this machine serves: no lock file, no socket.
std::string unservedDisplayName();

}  // namespace floater::xharness
