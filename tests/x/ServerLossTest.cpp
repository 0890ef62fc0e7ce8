// The X server going away under the program (Xvfb killed): it ends at once, with code 1 and
// one line saying which display it lost, whether it was playing its frames or waiting in
// an open report box.
#include <gmock/gmock.h>
// After GoogleTest (see Floater.h).
#include <X11/extensions/shape.h>

#include <algorithm>

#include "Figures.h"
#include "Floater.h"
#include "ReportBoxes.h"
#include "xharness/PollUntil.h"
#include "xharness/TempDir.h"
#include "xharness/WindowManager.h"
#include "xharness/XServer.h"

namespace floater::xtest {
namespace {

using namespace std::chrono_literals;

constexpr auto kExitDeadline = 10s;

struct ServerLoss {
    const char* name;
    bool frames;  // the run folder has frames; else every tick fails and a report box opens
};

std::ostream& operator<<(std::ostream& out, const ServerLoss& loss) { return out << loss.name; }

bool mentionsTheServer(const std::string& line) {
    for (const char* word : {"connection", "X server", "XIO"}) {
        if (line.find(word) != std::string::npos) return true;
    }
    return false;
}

// Waits until the program plays (its shape is not empty) or shows its report box. The
// test's connection is closed again before the server goes.
bool reachesState(const std::string& display, xh::Process& floater, bool playing) {
    const xh::XClient x(display);
    return xh::pollUntil([&] {
               if (!floater.running()) return true;
               for (const Window w : x.findWindowsByPid(floater.pid())) {
                   if (!x.isViewable(w)) continue;
                   if (!playing) return !reportBoxesOf(x, floater.pid()).empty();
                   const auto shape = x.shapeRegion(w, ShapeBounding);
                   if (shape && shape->count() > 0) return true;
               }
               return false;
           }) &&
           floater.running();
}

class ServerLossTest : public ::testing::TestWithParam<ServerLoss> {};

TEST_P(ServerLossTest, EndsAtOnceWithOneLineAboutTheLostConnection) {
    const xh::TempDir temp("floater-xtest");
    const std::filesystem::path logs = temp.subdir("logs");
    const std::filesystem::path run = temp.subdir("run");
    if (GetParam().frames) {
        writeFrames(run / "gif", [](int n) { return frameFile(n, frameForms().front()); });
    }
    xh::XServer server(800, 600, logs);
    const xh::WindowManager wm(xh::WmKind::Openbox, server.displayName(), logs);
    xh::Process floater(xh::ProcessOptions{.argv = {floaterBinary()},
                                           .workDir = run,
                                           .env = {{"DISPLAY", server.displayName()}},
                                           .logDir = logs});
    ASSERT_TRUE(reachesState(server.displayName(), floater, GetParam().frames))
        << floater.readStderr();

    server.process().kill();
    const std::optional<int> code = floater.waitExit(kExitDeadline);
    ASSERT_TRUE(code) << "still running after its X server was killed; stderr: "
                      << floater.readStderr();
    EXPECT_EQ(*code, 1);
    const std::vector<std::string> err = textLines(floater.readStderr());
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "floater: lost the connection to the X server of display \"" +
                              server.displayName() + "\"");
    // Not a second word of it, from the program or from Xlib ("XIO: fatal IO error ...").
    EXPECT_EQ(std::count_if(err.begin(), err.end(), mentionsTheServer), 1) << floater.readStderr();
    if (GetParam().frames) {
        EXPECT_EQ(err.size(), 1U) << "the frames never failed";
    }
}

INSTANTIATE_TEST_SUITE_P(States, ServerLossTest,
                         ::testing::Values(ServerLoss{"Playing", true},
                                           ServerLoss{"ReportBoxOpen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::xtest
