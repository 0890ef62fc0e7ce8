// Paths as floater-frames takes them from its command line and shows them in messages: UTF-8
// text on every system, whatever the system's own path encoding is (UTF-16 on Windows).
#pragma once

#include <filesystem>
#include <string>

namespace floater::frames {

[[nodiscard]] inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

[[nodiscard]] inline std::filesystem::path TextPath(const std::string& text) {
    return std::u8string(text.begin(), text.end());
}

}  // namespace floater::frames
