// What the Wayland tests need of a headless compositor of their own, whichever it is: its
// unprivileged user, its displays, programs started on it, the test client wlprobe run on
// it, and screenshots. Each implementation stops the compositor by its pid when it goes,
// also when the test fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wlharness/SessionUser.h"
#include "xharness/Geometry.h"
#include "xharness/Image.h"
#include "xharness/Process.h"

namespace floater::wlharness {

using namespace std::chrono_literals;

class Compositor {
  public:
    Compositor() = default;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;
    virtual ~Compositor() = default;

    [[nodiscard]] virtual const SessionUser& user() const = 0;
    [[nodiscard]] virtual const std::filesystem::path& logDir() const = 0;
    // The X display of the compositor's XWayland.
    [[nodiscard]] virtual const std::string& xDisplay() const = 0;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    // What the output shows where no window is.
    [[nodiscard]] virtual std::uint32_t background() const = 0;

    // Runs `argv` as the compositor's user in `workDir`; `env` changes its environment
    // further (DISPLAY is unset unless given).
    [[nodiscard]] virtual xharness::Process start(std::vector<std::string> argv,
                                                  const std::filesystem::path& workDir = {},
                                                  const Environment& env = {}) const = 0;
    // Runs wlprobe with `args` to its end; its standard output. Throws std::runtime_error
    // when it fails or takes longer than `timeout`.
    std::string probe(const std::vector<std::string>& args,
                      std::chrono::milliseconds timeout = 60s) const;
    // What the output shows, whole or only `area`.
    [[nodiscard]] virtual xharness::Image screenshot(
        std::optional<xharness::Rect> area = {}) const = 0;
};

// The test client's path (the build's wlprobe).
std::string wlprobeBinary();

}  // namespace floater::wlharness
