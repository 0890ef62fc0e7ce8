// One test's display: an Xvfb of its own, the window manager of the asked kind on it, and
// the test's connection to it. Members are torn down in reverse: connection, WM, server.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xharness/Process.h"
#include "xharness/WindowManager.h"
#include "xharness/XClient.h"
#include "xharness/XServer.h"

namespace floater::xharness {

struct TestDisplayOptions {
    WmKind wm = WmKind::Openbox;
    int width = 800;
    int height = 600;
    int depth = 24;
    XServerKind server = XServerKind::Xvfb;
    std::vector<std::string> serverArgs{};  // more Xvfb options, e.g. {"-extension", "MIT-SHM"}
};

class TestDisplay {
  public:
    // `logDir` receives the logs of Xvfb, the WM and the programs started here.
    TestDisplay(const TestDisplayOptions& options, const std::filesystem::path& logDir);

    [[nodiscard]] XServer& server() { return server_; }
    [[nodiscard]] WindowManager& wm() { return wm_; }
    [[nodiscard]] XClient& x() { return client_; }
    [[nodiscard]] const std::string& displayName() const { return server_.displayName(); }
    [[nodiscard]] const std::filesystem::path& logDir() const { return logDir_; }

    // Runs `argv` on this display with `workDir` as its current folder.
    [[nodiscard]] Process start(std::vector<std::string> argv,
                                const std::filesystem::path& workDir) const;

    // Waits until a window with _NET_WM_PID == process.pid() is viewable and returns the
    // first such; nullopt when none shows within `timeout` or the process ended.
    [[nodiscard]] std::optional<Window> awaitWindowOf(
        Process& process, std::chrono::milliseconds timeout = 10s) const;

  private:
    std::filesystem::path logDir_;
    XServer server_;
    WindowManager wm_;
    XClient client_;
};

}  // namespace floater::xharness
