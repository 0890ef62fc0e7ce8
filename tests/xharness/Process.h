// A child process owned by the test: started from an argv, with its own working folder and
// environment, its stdout and stderr in files that stay readable after it ended. It is only
// ever signalled by its pid, and the destructor stops and reaps it (SIGTERM, a deadline,
// then SIGKILL).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace floater::xharness {

using namespace std::chrono_literals;

struct ProcessOptions {
    std::vector<std::string> argv{};  // argv[0] is searched in $PATH unless it has a '/'
    std::filesystem::path workDir{};  // empty: the test's own
    // Changes to the test's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> env{};
    std::filesystem::path logDir{};  // <logDir>/<name>.stdout and .stderr
    std::string name{};              // empty: the file name of argv[0]
    std::vector<int> inheritFds{};   // stay open in the child under the same number
    // How long the destructor waits after SIGTERM before it sends SIGKILL.
    std::chrono::milliseconds stopGrace = 3s;
};

class Process {
  public:
    // Throws std::system_error when the program cannot be started.
    explicit Process(ProcessOptions options);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) = delete;
    ~Process();

    [[nodiscard]] pid_t pid() const { return pid_; }
    [[nodiscard]] const std::string& name() const { return name_; }

    // The exit code (128 + signal number when a signal ended it) once the process has ended
    // within `timeout`, else nullopt. Reaps it; later calls give the same answer.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    [[nodiscard]] bool running() { return !waitExit(0ms).has_value(); }

    void terminate() { signal(SIGTERM); }
    void kill() { signal(SIGKILL); }
    void signal(int signalNumber);
    // SIGTERM, up to `grace` to end, then SIGKILL; always reaps. Returns the exit code.
    int stop(std::chrono::milliseconds grace);
    int stop() { return stop(stopGrace_); }

    [[nodiscard]] const std::filesystem::path& stdoutPath() const { return stdoutPath_; }
    [[nodiscard]] const std::filesystem::path& stderrPath() const { return stderrPath_; }
    [[nodiscard]] std::string readStdout() const;
    [[nodiscard]] std::string readStderr() const;

  private:
    std::optional<int> reap(bool block);

    std::string name_;
    std::filesystem::path stdoutPath_;
    std::filesystem::path stderrPath_;
    std::chrono::milliseconds stopGrace_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// The whole content of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

}  // namespace floater::xharness
