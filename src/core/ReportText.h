// Texts of the application's error report.
#pragma once

#include <string>
#include <string_view>

namespace floater::core {

// The message as the report shows it: a full stop is added when the last character's
// code is above that of "." (letters, digits, anything non-ASCII), not after "." or a
// blank.
[[nodiscard]] std::string ReportText(std::string_view message);

// The application's title from the executable's file name: cut before the first ".",
// every letter after the first in lower case.
[[nodiscard]] std::string ApplicationTitle(std::string_view executableFileName);

}  // namespace floater::core
