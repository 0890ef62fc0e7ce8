#include "platform/ErrorReport.h"

#include <cstdio>

namespace floater::platform {

void ShowErrorReport(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace floater::platform
