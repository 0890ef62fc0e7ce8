// The command line of floater_snapshot.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace floater::snapshot {

struct Arguments {
    std::filesystem::path program;  // absolute
    std::filesystem::path framesFolder;
    std::chrono::milliseconds duration{};
    std::filesystem::path output;
    bool desktop = false;  // a wallpaper and a window behind the figure
};

inline constexpr const char* kUsage =
    "usage: floater_snapshot [--desktop] <program> <frames-folder> <seconds> <out.png>";

// nullopt (after a message on stderr) when the arguments are not usable.
std::optional<Arguments> parseArguments(int argc, const char* const* argv);

}  // namespace floater::snapshot
