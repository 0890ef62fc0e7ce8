// The executable's name and the start-up failure report on Linux: one line on standard
// error, as the program has no window to show it in.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/backend/System.h"

namespace floater::platform::backend {

std::string ExecutableFileName() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return path.filename().string();
    return program_invocation_short_name;
}

void ReportStartupError(const StartupError& error) {
    const char* prefix = error.noDisplay ? "" : "Application Error: ";
    std::fprintf(stderr, "%s: %s%s\n", error.title.c_str(), prefix, error.text.c_str());
    std::fflush(stderr);
}

}  // namespace floater::platform::backend
