// The application's default error report: the text goes to standard error as one line,
// for people who started the program from a terminal, and into a modal message box that
// returns when it is dismissed or the application is terminated. Where no box can be shown,
// each distinct text goes to standard error once, until ReportsMayRepeat() is called.
#pragma once

#include <string>

namespace floater::platform {

void ShowErrorReport(const std::string& title, const std::string& text);

// The program has just worked (a timer's tick went through): a text whose box could not be
// shown is written again the next time it fails.
void ReportsMayRepeat();

}  // namespace floater::platform
