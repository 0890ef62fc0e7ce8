#include "Snapshot.h"

#include <iostream>

#include "xharness/Png.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"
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

}  // namespace

int takeSnapshot(const Arguments& args) {
    const xh::TempDir temp("floater-snapshot");
    xh::XServer server(kScreenWidth, kScreenHeight, temp.path());
    xh::Process program(xh::ProcessOptions{.argv = {args.program.string()},
                                           .workDir = args.framesFolder,
                                           .env = {{"DISPLAY", server.displayName()}},
                                           .logDir = temp.path()});
    const std::optional<int> ended = program.waitExit(args.duration);
    xh::writePng(args.output, xh::XClient(server.displayName()).grabScreen());
    std::cout << args.output.string() << "\n";
    if (ended) {
        reportEarlyEnd(program, *ended);
        return 1;
    }
    return 0;
}

}  // namespace floater::snapshot
