// The application's default error report: the text goes to standard error as one line,
// for people who started the program from a terminal.
#pragma once

#include <string>

namespace floater::platform {

void ShowErrorReport(const std::string& title, const std::string& text);

}  // namespace floater::platform
