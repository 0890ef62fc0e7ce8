/*
 * Reads a dpi setting from text and turns a dpi into a whole scale factor; the two functions share
 * nothing but the limits in the header.
 */
#include "core/DesktopScale.h"

#include <algorithm>

namespace floater::core {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// Digits with an optional fraction ("192", "144.5"), read by hand: the library's readers of
// floating-point text bring the maths library along, for one setting.
std::optional<double> DpiFromText(std::string_view text) {
    const std::string_view number = Trimmed(text);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // An empty fraction passes, so "96." is read as 96, while ".5", "-96" and "1.2.3" are refused.
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction)) return std::nullopt;
    double dpi = 0;
    for (const char c : whole) {
        dpi = dpi * 10 + (c - '0');
        // Stops early, so a very long run of digits cannot grow the value without end.
        if (dpi > kMostDpi) return kMostDpi;
    }
    double unit = 1;
    for (const char c : fraction) {
        unit /= 10;
        dpi += (c - '0') * unit;
    }
    if (dpi <= 0) return std::nullopt;
    // The cap is needed again because a fraction can pass it: 768.5 leaves the first loop with
    // 768.
    return std::min(dpi, kMostDpi);
}

std::int32_t ScaleOfDpi(double dpi) {
    // Clamping first keeps the cast within range; 240 dpi gives 2.5, hence 2.
    const double scale = std::clamp(dpi / kPlainDpi, 1.0, double{kMostScale});
    return static_cast<std::int32_t>(scale);
}

}  // namespace floater::core
