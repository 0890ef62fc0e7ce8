// The application's default error report: the text goes to standard error as one line,
// for people who started the program from a terminal, and into a modal message box that
// returns when it is dismissed or the application is terminated.
#pragma once

#include <string>

namespace floater::platform {

void ShowErrorReport(const std::string& title, const std::string& text);

}  // namespace floater::platform
