#include "Snapshot.h"

#include <iostream>
#include <list>

#include "xharness/Png.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"
#include "xharness/TestWindow.h"
#include "xharness/XClient.h"
#include "xharness/XServer.h"

namespace floater::snapshot {

namespace xh = floater::xharness;

namespace {

constexpr int kScreenWidth = 400;
constexpr int kScreenHeight = 300;

void reportEarlyEnd(const xh::Process& program, int code) {
    std::cerr << "floater_snapshot: " << program.name() << " ended early with code " << code << "\n"
              << program.readStderr();
}

// A plain wallpaper and a window beside the figure's place, so that what the figure's
// see-through pixels let through shows in the picture.
void showDesktop(xh::XClient& x, std::list<xh::TestWindow>& windows) {
    // Order matters: each later window is stacked above the earlier ones, so the title bar hides
    // rows 36 to 57 of the window, which spans 36 to 205.
    const xh::TestWindowOptions parts[] = {
        {{0, 0, kScreenWidth, kScreenHeight}, 0x3A6EA5, "wallpaper"},
        {{24, 36, 190, 170}, 0xF0F0F0, "window"},
        {{24, 36, 190, 22}, 0x2B3A4A, "title bar"},
    };
    for (const xh::TestWindowOptions& part : parts) windows.emplace_back(x, part).map();
}

}  // namespace

int takeSnapshot(const Arguments& args) {
    // Locals are destroyed in reverse order, so the program goes before the server it draws on,
    // and the temporary folder goes last.
    const xh::TempDir temp("floater-snapshot");
    xh::XServer server(kScreenWidth, kScreenHeight, temp.path());
    xh::XClient x(server.displayName());
    std::list<xh::TestWindow> windows;  // closed before the connection
    if (args.desktop) showDesktop(x, windows);
    xh::Process program(xh::ProcessOptions{.argv = {args.program.string()},
                                           .workDir = args.framesFolder,
                                           .env = {{"DISPLAY", server.displayName()}},
                                           .logDir = temp.path()});
    const std::optional<int> ended = program.waitExit(args.duration);
    xh::writePng(args.output, x.grabScreen());
    std::cout << args.output.string() << "\n";
    // Tests for presence, not value: even an exit with code 0 returns 1, though the picture is
    // already written.
    if (ended) {
        reportEarlyEnd(program, *ended);
        return 1;
    }
    return 0;
}

}  // namespace floater::snapshot
