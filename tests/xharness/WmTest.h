// GoogleTest support for X tests. XDesktop is one test's desktop (its own Xvfb, WM, temp
// folder and programs); WmTest runs one test body under every window-manager kind:
//
//   class WindowTest : public xharness::WmTest {};
//   TEST_P(WindowTest, StaysAbove) { auto& p = desktop().start({binary}); ... }
//   INSTANTIATE_TEST_SUITE_P(AllWms, WindowTest, testing::ValuesIn(xharness::kAllWmKinds),
//                            xharness::wmKindTestName);
#pragma once

// GoogleTest first: Xlib defines None and Bool as macros, which break its headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/NonCopyable.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"
#include "xharness/TestDisplay.h"
#include "xharness/TestWindow.h"
#include "xharness/WmKind.h"

namespace floater::xharness {

class XDesktop : platform::NonCopyable {
  public:
    explicit XDesktop(const TestDisplayOptions& options);
    // Stops the programs, then the WM and the server; when the running test has failed, it
    // first saves a screenshot and the logs (see FailureArtifacts.h).
    ~XDesktop();

    [[nodiscard]] TestDisplay& display() { return display_; }
    [[nodiscard]] XClient& x() { return display_.x(); }
    // The folder the programs run in (their current directory), empty at first.
    [[nodiscard]] const std::filesystem::path& runDir() const { return runDir_; }
    // Starts `argv` in runDir() on this desktop; it is stopped before the desktop.
    Process& start(std::vector<std::string> argv);
    [[nodiscard]] std::optional<Window> awaitWindowOf(Process& process) {
        return display_.awaitWindowOf(process);
    }
    // Creates a test window, owned here; map() shows it.
    TestWindow& createWindow(const TestWindowOptions& options);

  private:
    TempDir temp_;
    std::filesystem::path logDir_;
    std::filesystem::path runDir_;
    TestDisplay display_;
    std::list<Process> programs_;
    std::list<TestWindow> windows_;  // destroyed first, while the connection is open
};

// A fixture whose parameter is the window-manager kind; the desktop is 800x600.
class WmTest : public ::testing::TestWithParam<WmKind> {
  protected:
    void SetUp() override { desktop_.emplace(TestDisplayOptions{.wm = GetParam()}); }
    void TearDown() override { desktop_.reset(); }
    [[nodiscard]] XDesktop& desktop() { return *desktop_; }
    [[nodiscard]] XClient& x() { return desktop_->x(); }

  private:
    std::optional<XDesktop> desktop_;
};

// Test-name suffix for a WmKind parameter: "None", "Openbox", "OpenboxWithCompositor".
std::string wmKindTestName(const ::testing::TestParamInfo<WmKind>& info);

}  // namespace floater::xharness
