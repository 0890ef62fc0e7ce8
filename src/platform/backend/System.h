// What the front needs of the operating system beside the window system: the executable's
// name and the report of a failed start-up. Implemented once per system (posix/, win32/).
#pragma once

#include <cstdint>
#include <string>

namespace floater::platform::backend {

// The running executable's file name, without its folder.
[[nodiscard]] std::string ExecutableFileName();

// An error that ended start-up, reported before the process exits with code 1.
struct StartupError {
    std::string title;           // the application's title
    std::string kind;            // the error's class name
    std::string text;            // the error's text
    std::uintptr_t address = 0;  // the code that raised it, where the error knows it
    bool noDisplay = false;      // no window system could be reached at all
};

void ReportStartupError(const StartupError& error);

}  // namespace floater::platform::backend
