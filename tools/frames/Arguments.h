// floater-frames' command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace floater::frames {

struct Arguments {
    std::filesystem::path input;
    std::filesystem::path output = ".";  // gif/ goes in here
    bool force = false;
    bool topLeft = false;
    bool enlarge = false;
    std::optional<int> sampleMs;  // unset: 20 frames over one loop
    int alphaPercent = 50;
    bool help = false;
    bool version = false;
};

extern const char* const kUsage;
extern const char* const kVersionText;  // what --version prints

// Throws InputError with what is wrong.
[[nodiscard]] Arguments ParseArguments(const std::vector<std::string>& args);

}  // namespace floater::frames
