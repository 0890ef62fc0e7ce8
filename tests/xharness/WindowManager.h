// The window manager (and compositor) of one test's X server, started as the kind asks and
// stopped by pid. The constructor returns once they are really at work: the manager has set
// up its _NET_SUPPORTING_WM_CHECK window, run its start-up script and framed a probe window;
// the compositor (xcompmgr or picom) owns the _NET_WM_CM_S0 selection.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xharness/Process.h"
#include "xharness/WmKind.h"

namespace floater::xharness {

class WindowManager {
  public:
    // `workDir` holds the manager's config, its HOME and the logs. Throws std::runtime_error
    // (with the process's stderr) when one does not come up within `startTimeout`.
    WindowManager(WmKind kind, const std::string& displayName, const std::filesystem::path& workDir,
                  std::chrono::milliseconds startTimeout = 10s);

    [[nodiscard]] WmKind kind() const { return kind_; }
    // The processes running, in start order (for their logs).
    [[nodiscard]] std::vector<const Process*> processes() const;

  private:
    void startOpenbox(const std::string& displayName, const std::filesystem::path& workDir,
                      std::chrono::milliseconds startTimeout);
    void startOtherManager(const std::string& displayName, const std::filesystem::path& workDir,
                           std::chrono::milliseconds startTimeout);
    void awaitManager(const std::string& displayName, const std::filesystem::path& readyFile,
                      std::chrono::milliseconds startTimeout);
    void startCompositor(const std::string& displayName, const std::filesystem::path& workDir,
                         std::chrono::milliseconds startTimeout);

    // A session bus of the manager's own where it needs one; its address.
    std::string startSessionBus(const std::filesystem::path& home,
                                const std::filesystem::path& workDir,
                                std::chrono::milliseconds startTimeout);

    WmKind kind_;
    std::optional<Process> bus_;         // stopped after the manager
    std::optional<Process> manager_;     // openbox or another manager
    std::optional<Process> compositor_;  // stopped before the manager
};

}  // namespace floater::xharness
