#include "xharness/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/base/UniqueFd.h"

namespace floater::xharness {

namespace {

// Reads the "N\n" Xvfb writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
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

bool displayInUse(int number) {
    const std::string n = std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + n;
    if (std::filesystem::exists("/tmp/.X" + n + "-lock") || std::filesystem::exists(socket)) {
        return true;
    }
    // Servers also listen on the abstract socket "@/tmp/.X11-unix/XN".
    const std::string table = readFile("/proc/net/unix");
    return table.find("@" + socket + "\n") != std::string::npos;
}

}  // namespace

std::string unservedDisplayName() {
    constexpr int kFirst = 4000;  // far above the numbers Xvfb -displayfd hands out
    for (int number = kFirst; number < kFirst + 1000; ++number) {
        if (!displayInUse(number)) return std::string(":").append(std::to_string(number));
    }
    throw std::runtime_error("no unused X display number");
}

XServer::XServer(int width, int height, const std::filesystem::path& logDir)
    : XServer(XServerOptions{.width = width, .height = height, .logDir = logDir}) {}

XServer::XServer(const XServerOptions& options) : width_(options.width), height_(options.height) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "XServer: pipe");
    }
    const platform::UniqueFd readEnd(ends[0]);
    platform::UniqueFd writeEnd(ends[1]);
    process_.emplace(ProcessOptions{.argv = xvfbArgv(options, writeEnd.get()),
                                    .logDir = options.logDir,
                                    .name = "Xvfb",
                                    .inheritFds = {writeEnd.get()}});
    writeEnd.reset();  // only Xvfb holds it now: its exit ends our read
    const std::string number = readDisplayNumber(readEnd.get(), options.startTimeout);
    if (number.empty()) {
        process_->stop();
        throw std::runtime_error("Xvfb did not start: " + process_->readStderr());
    }
    displayName_ = ":" + number;
}

}  // namespace floater::xharness
