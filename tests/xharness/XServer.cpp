/*
 * Starts a private X server as a child process and learns over a pipe which display number it
 * took. The constructor builds the command line for Xvfb or Xorg, hands the pipe's write end to
 * the child, closes its own copy and blocks until a whole line arrives, the pipe ends or the time
 * runs out. For Xorg, building the command line also writes the settings file that the server
 * reads when it starts. arrangeMonitors needs such a server already running and talks to it
 * through xrandr, while unservedDisplayName starts nothing and only looks for traces of other
 * servers.
 */
#include "xharness/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/base/UniqueFd.h"

namespace floater::xharness {

namespace {

// Reads the "N\n" Xvfb writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    // Fixed once, so interrupted polls and partial reads all draw on the same budget instead of
    // starting it afresh.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    // The number may come in pieces, such as "1" and then "2\n"; stopping before the newline would
    // give display 1 instead of 12.
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Must come before poll, which takes a negative timeout as "wait for ever". Less than a
        // whole millisecond left counts as expired.
        if (left.count() <= 0) return {};
        pollfd request{.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = poll(&request, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        std::array<char, 32> chunk{};
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got <= 0) return {};  // Xvfb exited before it was ready
        text.append(chunk.data(), static_cast<size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

std::vector<std::string> xvfbArgv(const XServerOptions& options, int displayFd) {
    // With the default options the screen argument is "800x600x24". -noreset keeps the server from
    // resetting when its last client leaves, so a test may connect several times.
    std::vector<std::string> argv{"Xvfb",
                                  "-displayfd",
                                  std::to_string(displayFd),
                                  "-screen",
                                  "0",
                                  std::to_string(options.width) + "x" +
                                      std::to_string(options.height) + "x" +
                                      std::to_string(options.depth),
                                  "-nolisten",
                                  "tcp",
                                  "-noreset"};
    argv.insert(argv.end(), options.extraArgs.begin(), options.extraArgs.end());
    return argv;
}

// Xorg with the dummy driver, a screen of up to width x height, settings of its own only.
std::vector<std::string> xorgDummyArgv(const XServerOptions& options, int displayFd) {
    const std::filesystem::path config = options.logDir / "xorg-dummy.conf";
    const std::filesystem::path noMoreConfig = options.logDir / "xorg.conf.d";
    // Creates logDir too when it is missing, which the ofstream below would not do.
    std::filesystem::create_directories(noMoreConfig);
    // Four bytes a pixel plus 4096 KiB to spare: 800 x 600 needs 1875 KiB, which makes 5971. The
    // 4L keeps the product in long.
    const long videoKiB = 4L * options.width * options.height / 1024 + 4096;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server can read it.
    std::ofstream(config) << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n"
                          << "  VideoRam " << videoKiB << "\nEndSection\n"
                          << "Section \"Monitor\"\n  Identifier \"monitor\"\n"
                          << "  HorizSync 5.0-1000.0\n  VertRefresh 5.0-200.0\nEndSection\n"
                          << "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n"
                          << "  Monitor \"monitor\"\n  DefaultDepth " << options.depth << "\n"
                          << "  SubSection \"Display\"\n    Depth " << options.depth << "\n"
                          << "    Virtual " << options.width << " " << options.height << "\n"
                          << "  EndSubSection\nEndSection\n";
    std::vector<std::string> argv{
        "Xorg",       "-displayfd", std::to_string(displayFd),   "-config",   config, "-configdir",
        noMoreConfig, "-logfile",   options.logDir / "Xorg.log", "-nolisten", "tcp",  "-noreset"};
    argv.insert(argv.end(), options.extraArgs.begin(), options.extraArgs.end());
    return argv;
}

bool displayInUse(int number) {
    const std::string n = std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + n;
    // Either trace is enough, so a lock file left behind by a dead server also marks its number as
    // used.
    if (std::filesystem::exists("/tmp/.X" + n + "-lock") || std::filesystem::exists(socket)) {
        return true;
    }
    // Servers also listen on the abstract socket "@/tmp/.X11-unix/XN".
    const std::string table = readFile("/proc/net/unix");
    // The path ends its line in this table. Without the newline, a search for X4000 would also
    // match X40001.
    return table.find("@" + socket + "\n") != std::string::npos;
}

}  // namespace

std::string unservedDisplayName() {
    constexpr int kFirst = 4000;  // far above the numbers Xvfb -displayfd hands out
    // Tries 4000 to 4999 in order: with 4000 taken and 4001 free the result is ":4001".
    for (int number = kFirst; number < kFirst + 1000; ++number) {
        if (!displayInUse(number)) return std::string(":").append(std::to_string(number));
    }
    throw std::runtime_error("no unused X display number");
}

XServer::XServer(int width, int height, const std::filesystem::path& logDir)
    : XServer(XServerOptions{.width = width, .height = height, .logDir = logDir}) {}

XServer::XServer(const XServerOptions& options) : width_(options.width), height_(options.height) {
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps the ends out of other programs started meanwhile. One that held the write
    // end would keep the pipe open after the server's exit, and the read would last until the
    // timeout.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "XServer: pipe");
    }
    const platform::UniqueFd readEnd(ends[0]);
    platform::UniqueFd writeEnd(ends[1]);
    const bool xorg = options.kind == XServerKind::XorgDummy;
    const std::string name = xorg ? "Xorg" : "Xvfb";
    // The server is told the descriptor by its number, so the one in argv and the one in
    // inheritFds must be the same.
    process_.emplace(ProcessOptions{
        .argv = xorg ? xorgDummyArgv(options, writeEnd.get()) : xvfbArgv(options, writeEnd.get()),
        .logDir = options.logDir,
        .name = name,
        .inheritFds = {writeEnd.get()}});
    writeEnd.reset();  // only the server holds it now: its exit ends our read
    const std::string number = readDisplayNumber(readEnd.get(), options.startTimeout);
    // Empty stands for a timeout as well as an early exit, so the server may still be running: it
    // is stopped first, and its stderr is read after that.
    if (number.empty()) {
        process_->stop();
        throw std::runtime_error(name + " did not start: " + process_->readStderr());
    }
    displayName_ = ":" + number;
}

void arrangeMonitors(const std::string& displayName, const std::vector<MonitorLayout>& monitors,
                     const std::filesystem::path& logDir) {
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"xrandr", "--display", displayName});
        Process xrandr(ProcessOptions{.argv = arguments, .logDir = logDir, .name = "xrandr"});
        // A run still going after ten seconds gives nullopt, which also differs from 0 and so
        // counts as a failure.
        if (xrandr.waitExit(10s) != std::optional<int>(0)) {
            throw std::runtime_error("xrandr failed: " + xrandr.readStderr());
        }
    };
    std::vector<std::string> layout;
    for (const MonitorLayout& monitor : monitors) {
        const std::string mode =
            std::to_string(monitor.width) + "x" + std::to_string(monitor.height);
        // An output can only be switched to a mode it has. DUMMY0 gets none added, so its size
        // must be one it already offers.
        if (monitor.output != "DUMMY0") run({"--addmode", monitor.output, mode});
        // An 800 x 600 monitor at (1024, 0) on DUMMY1 adds "--output DUMMY1 --mode 800x600 --pos
        // 1024x0".
        layout.insert(layout.end(), {"--output", monitor.output, "--mode", mode, "--pos",
                                     std::to_string(monitor.x) + "x" + std::to_string(monitor.y)});
        if (monitor.primary) layout.emplace_back("--primary");
    }
    // One call places all the outputs together, after the modes it names have been added.
    run(layout);
}

}  // namespace floater::xharness
