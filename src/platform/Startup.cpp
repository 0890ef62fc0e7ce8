#include "platform/Startup.h"

#include <cstdio>
#include <exception>

#include "platform/Application.h"
#include "platform/Exceptions.h"

namespace floater::platform {

namespace {

void ReportStartupError(const char* kind, const char* text) {
    std::fprintf(stderr, "%s: %s%s\n", Application.Title().c_str(), kind, text);
    std::fflush(stderr);
}

}  // namespace

int RunProgram(void (*entry)()) {
    try {
        entry();
        return 0;
    } catch (const EDisplayError& error) {
        ReportStartupError("", error.what());
    } catch (const std::exception& error) {
        ReportStartupError("Application Error: ", error.what());
    }
    return 1;
}

}  // namespace floater::platform
