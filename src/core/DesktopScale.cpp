#include "core/DesktopScale.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace floater::core {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<double> DpiFromText(std::string_view text) {
    const std::string_view number = Trimmed(text);
    double dpi = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, dpi, std::chars_format::fixed);
    // A number too big for a double is reported as out of range; "inf" is read as one.
    if (error == std::errc::result_out_of_range && stop == end) return kMostDpi;
    const bool finite = dpi <= std::numeric_limits<double>::max();
    if (error != std::errc{} || stop != end || !(dpi > 0) || !finite) return std::nullopt;
    return std::min(dpi, kMostDpi);
}

std::int32_t ScaleOfDpi(double dpi) {
    const double scale = std::clamp(dpi / kPlainDpi, 1.0, double{kMostScale});
    return static_cast<std::int32_t>(scale);
}

}  // namespace floater::core
