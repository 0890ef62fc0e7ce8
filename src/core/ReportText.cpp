#include "core/ReportText.h"

#include "core/AsciiCase.h"

namespace floater::core {

std::string ReportText(std::string_view message) {
    std::string text(message);
    // In UTF-8 the last byte of any non-ASCII character is above '.', as its code is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
    return text;
}

std::string ApplicationTitle(std::string_view executableFileName) {
    std::string title(executableFileName.substr(0, executableFileName.find('.')));
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = AsciiLower(title[i]);
    return title;
}

}  // namespace floater::core
