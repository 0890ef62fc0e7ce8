/*
 * Runs one child process from start to reaping. The constructor opens the log files, merges the
 * environment and calls spawnChild; after that everything goes through reap(), the one place that
 * calls waitpid and stores the exit code. waitExit polls it, signal asks it before sending
 * anything, and stop combines the two. A stored exit code means the pid is no longer ours and must
 * not be used again.
 */
#include "xharness/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/UniqueFd.h"
#include "xharness/ProcessSpawn.h"

extern char** environ;

namespace floater::xharness {

namespace {

constexpr auto kReapInterval = 2ms;

std::vector<std::string> childEnvironment(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // Inherited entries named in `changes` are left out here, and those with a value are added
        // back below. With HOME=/a inherited and HOME set to /b, the child gets only HOME=/b; with
        // nullopt it gets no HOME.
        if (!changes.contains(text.substr(0, text.find('=')))) env.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) env.push_back(name + "=" + *value);
    }
    return env;
}

// "<stem>" or, when a process of that name already wrote logs here, "<stem>-2", "-3", ...
std::string uniqueLogName(const std::filesystem::path& dir, const std::string& stem) {
    std::string name = stem;
    // Only the .stdout file marks a name as taken. If openbox.stdout exists, the next name tried
    // is openbox-2.
    for (int n = 2; std::filesystem::exists(dir / (name + ".stdout")); ++n) {
        name = stem + "-" + std::to_string(n);
    }
    return name;
}

platform::UniqueFd createLog(const std::filesystem::path& path) {
    platform::UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    return fd;
}

int decodeStatus(int status) {
    // SIGKILL (9) thus reads as 137 and SIGTERM (15) as 143, the shell's convention.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

Process::Process(ProcessOptions options) : stopGrace_(options.stopGrace) {
    if (options.argv.empty()) throw std::invalid_argument("Process: empty argv");
    const std::string stem = options.name.empty()
                                 ? std::filesystem::path(options.argv.front()).filename().string()
                                 : options.name;
    std::filesystem::create_directories(options.logDir);
    // The name must be settled before createLog runs, since creating the .stdout file is what
    // reserves it and O_TRUNC would empty an earlier log.
    name_ = uniqueLogName(options.logDir, stem);
    stdoutPath_ = options.logDir / (name_ + ".stdout");
    stderrPath_ = options.logDir / (name_ + ".stderr");
    const platform::UniqueFd out = createLog(stdoutPath_);
    const platform::UniqueFd err = createLog(stderrPath_);
    // Initialisers run in the order written, so findExecutable reads argv.front() before argv is
    // moved away. The log descriptors are only lent: the child gets its own copies, and ours close
    // when the constructor ends.
    SpawnRequest request{.executable = findExecutable(options.argv.front()),
                         .argv = std::move(options.argv),
                         .env = childEnvironment(options.env),
                         .workDir = std::move(options.workDir),
                         .stdoutFd = out.get(),
                         .stderrFd = err.get(),
                         .inheritFds = std::move(options.inheritFds)};
    pid_ = spawnChild(request);
}

// The source is left with pid -1, so its destructor returns early and only the new object stops
// and reaps the child.
Process::Process(Process&& other) noexcept
    : name_(std::move(other.name_)),
      stdoutPath_(std::move(other.stdoutPath_)),
      stderrPath_(std::move(other.stderrPath_)),
      stopGrace_(other.stopGrace_),
      pid_(std::exchange(other.pid_, -1)),
      exitCode_(std::exchange(other.exitCode_, std::nullopt)) {}

Process::~Process() {
    if (pid_ <= 0) return;
    try {
        stop();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor must not throw
    }
}

std::optional<int> Process::reap(bool block) {
    // Once reaped, the pid may be reused by the system, so waitpid is not called for it again.
    if (exitCode_ || pid_ <= 0) return exitCode_;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG a child that is still running gives 0, which leaves exitCode_ empty.
    if (got == pid_) exitCode_ = decodeStatus(status);
    if (got < 0) throw std::system_error(errno, std::generic_category(), "waitpid " + name_);
    return exitCode_;
}

std::optional<int> Process::waitExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reaping comes before the deadline check, so a timeout of 0 still looks once; running()
    // relies on that.
    while (!reap(false) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kReapInterval);
    }
    return exitCode_;
}

void Process::signal(int signalNumber) {
    // Not yet reaped means the pid is still ours (at worst a zombie), never someone else's.
    if (pid_ > 0 && !reap(false)) ::kill(pid_, signalNumber);
}

int Process::stop(std::chrono::milliseconds grace) {
    // For a child that has already ended this sends nothing, and waitExit returns the stored code
    // at once.
    terminate();
    if (!waitExit(grace)) {
        kill();
        // SIGKILL cannot be caught or ignored, so this wait blocks without a deadline.
        reap(true);
    }
    return exitCode_.value_or(-1);
}

std::string Process::readStdout() const { return readFile(stdoutPath_); }
std::string Process::readStderr() const { return readFile(stderrPath_); }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace floater::xharness
