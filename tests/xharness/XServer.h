// An X server of its own for one test: it picks a free display number itself (-displayfd),
// so tests running in parallel never share or fight over a display. Xvfb, or Xorg with its
// dummy video driver, whose screen has real RandR outputs (DUMMY0, DUMMY1, ...) that a test
// arranges as monitors (see arrangeMonitors).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "xharness/Process.h"

namespace floater::xharness {

enum class XServerKind { Xvfb, XorgDummy };

struct XServerOptions {
    XServerKind kind = XServerKind::Xvfb;
    // The screen's size; for Xorg the largest it may grow to, the first output showing
    // DUMMY0's preferred mode until the outputs are arranged.
    int width = 800;
    int height = 600;
    int depth = 24;                        // the screen's depth: 8, 15, 16, 24, 30 ...
    std::filesystem::path logDir{};        // the server's output (and Xorg's settings) go here
    std::vector<std::string> extraArgs{};  // more server options, e.g. "-br"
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

// One monitor of an Xorg dummy server: an output showing a mode of its own at a place.
struct MonitorLayout {
    std::string output;  // "DUMMY0"
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool primary = false;
};

// Turns the dummy outputs `monitors` on (the others stay off) with xrandr, which is waited
// for; throws std::runtime_error with xrandr's stderr when it fails.
void arrangeMonitors(const std::string& displayName, const std::vector<MonitorLayout>& monitors,
                     const std::filesystem::path& logDir);

// A display name (":N") that no X server on this machine serves: no lock file, no socket.
std::string unservedDisplayName();

}  // namespace floater::xharness
