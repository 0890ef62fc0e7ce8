// fork + exec of one child with its standard streams redirected. Everything that needs
// memory is prepared before fork(); the child only calls async-signal-safe functions.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace floater::xharness {

struct SpawnRequest {
    std::filesystem::path executable;  // absolute or relative to the caller's directory
    std::vector<std::string> argv;     // argv[0] included
    std::vector<std::string> env;      // "NAME=value" entries, the child's whole environment
    std::filesystem::path workDir;     // empty: the caller's
    int stdoutFd = -1;
    int stderrFd = -1;
    std::vector<int> inheritFds;  // stay open in the child under the same number
};

// Starts the child; throws std::system_error when it cannot be started (fork, chdir or
// exec failing), after reaping it.
pid_t spawnChild(const SpawnRequest& request);

// `name` searched in $PATH the way a shell does, or `name` itself when it contains a '/'.
std::filesystem::path findExecutable(const std::string& name);

}  // namespace floater::xharness
