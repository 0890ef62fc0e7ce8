/*
 * Starts a program with fork and exec and tells the caller whether the exec worked. spawnChild
 * prepares everything that allocates, forks, and then blocks on a close-on-exec pipe: execChild
 * writes errno into it on failure, while a successful exec closes it with nothing written. A
 * failed start therefore becomes an exception in the parent, and findExecutable does the $PATH
 * search beforehand because execve does none.
 */
#include "xharness/ProcessSpawn.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/base/UniqueFd.h"

#ifndef CLOSE_RANGE_CLOEXEC
// The kernel's value for this flag, for system headers that lack it.
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace floater::xharness {

namespace {

// The pointers borrow from `strings`, which must stay alive and unchanged while they are used. The
// closing null is how execve finds the end.
std::vector<char*> cStrings(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void failInChild(int errorPipe) {
    // Saved first, because write may change errno.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed twice.
    _exit(127);
}

// Runs in the child between fork() and exec: async-signal-safe calls only.
[[noreturn]] void execChild(const SpawnRequest& request, pid_t parent, int errorPipe, int devNull,
                            char* const* argv, char* const* envp) {
    // Should the test process die without its destructors, its children go too.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    // A blocked signal mask and an ignored SIGPIPE both survive exec, so the child is put back to
    // the defaults.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // dup2 copies do not inherit close-on-exec, so these three stay open in the new program.
    if (dup2(devNull, STDIN_FILENO) < 0 || dup2(request.stdoutFd, STDOUT_FILENO) < 0 ||
        dup2(request.stderrFd, STDERR_FILENO) < 0) {
        failInChild(errorPipe);
    }
    // Marking instead of closing keeps errorPipe usable until exec. The loop below must come after
    // this, as it lifts the mark from the descriptors to be kept.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);  // nothing of the test leaks into the child
    for (const int fd : request.inheritFds) {
        if (fcntl(fd, F_SETFD, 0) != 0) failInChild(errorPipe);
    }
    if (!request.workDir.empty() && chdir(request.workDir.c_str()) != 0) failInChild(errorPipe);
    execve(request.executable.c_str(), argv, envp);
    failInChild(errorPipe);
}

// The errno the child reported through the pipe, or 0 once exec closed the pipe.
int readChildError(int readEnd) {
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(readEnd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    // End of file gives 0 bytes, which means the exec succeeded.
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

pid_t spawnChild(const SpawnRequest& request) {
    // Built before the fork, since allocating memory in the child is not async-signal-safe.
    const std::vector<char*> argv = cStrings(request.argv);
    const std::vector<char*> envp = cStrings(request.env);
    const platform::UniqueFd devNull(open("/dev/null", O_RDONLY | O_CLOEXEC));
    std::array<int, 2> errorPipe{};
    if (!devNull || pipe2(errorPipe.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "spawn: pipe");
    }
    platform::UniqueFd readEnd(errorPipe[0]);
    platform::UniqueFd writeEnd(errorPipe[1]);
    // Taken before the fork so that the child can tell whether its parent has already died.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "spawn: fork");
    if (pid == 0) {
        execChild(request, parent, writeEnd.get(), devNull.get(), argv.data(), envp.data());
    }
    // The parent's copy must be closed before reading, or the read would never see end of file.
    writeEnd.reset();
    const int error = readChildError(readEnd.get());
    if (error != 0) {
        int status = 0;
        // Reaps the failed child, which would otherwise stay a zombie, as no caller learns its
        // pid.
        waitpid(pid, &status, 0);
        throw std::system_error(error, std::generic_category(),
                                "cannot start " + request.executable.string());
    }
    return pid;
}

std::filesystem::path findExecutable(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty $PATH entry means the current folder, so "/a::/b" tries /a, then ".", then /b.
        const std::filesystem::path candidate =
            std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return name;  // exec reports ENOENT
}

}  // namespace floater::xharness
