/*
 * Turns the command line into an Arguments value, or prints the reason with the usage text and
 * returns nullopt. The optional flag is taken off first, so the four positional arguments are then
 * found at fixed places.
 */
#include "Arguments.h"

#include <cmath>
#include <iostream>

namespace floater::snapshot {

namespace {

std::optional<std::chrono::milliseconds> parseSeconds(const std::string& text) {
    size_t used = 0;
    double seconds = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    constexpr double kMaxSeconds = 3600;
    // Comparing `used` with the length refuses trailing text such as "5x". std::stod also accepts
    // "nan" and "inf", hence the isfinite test.
    if (used != text.size() || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds) {
        return std::nullopt;
    }
    // Rounds to whole milliseconds, so "1.5" gives 1500.
    return std::chrono::milliseconds(std::lround(seconds * 1000));
}

bool fail(const std::string& message) {
    std::cerr << "floater_snapshot: " << message << "\n" << kUsage << "\n";
    return false;
}

}  // namespace

std::optional<Arguments> parseArguments(int argc, const char* const* argv) {
    Arguments args;
    if (argc > 1 && std::string(argv[1]) == "--desktop") {
        args.desktop = true;
        // Dropping the flag by moving both values on leaves argv[1] as the program in either form;
        // the flag is recognised only in first place.
        --argc;
        ++argv;
    }
    // The four arguments and the tool's own name.
    constexpr int kArgumentCount = 5;
    if (argc != kArgumentCount) {
        fail("expected 4 arguments");
        return std::nullopt;
    }
    args.program = std::filesystem::absolute(argv[1]);
    args.framesFolder = argv[2];
    args.output = std::filesystem::absolute(argv[4]);
    const auto duration = parseSeconds(argv[3]);
    if (!duration) {
        fail(std::string("not a number of seconds (0 to 3600): ") + argv[3]);
        return std::nullopt;
    }
    args.duration = *duration;
    if (!std::filesystem::is_directory(args.framesFolder)) {
        fail("not a folder: " + args.framesFolder.string());
        return std::nullopt;
    }
    return args;
}

}  // namespace floater::snapshot
