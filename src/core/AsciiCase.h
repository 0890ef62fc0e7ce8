// ASCII letter case, the same in every locale: frame file names are matched, the picture
// extension recognised and the program's title lowered by it. Other bytes are left alone.
#pragma once

#include <algorithm>
#include <string_view>

namespace floater::core {

[[nodiscard]] constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

[[nodiscard]] constexpr bool EndsWithIgnoringAsciiCase(std::string_view text,
                                                       std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace floater::core
