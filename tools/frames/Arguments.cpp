/*
 * Reads the command line in one pass from left to right, filling an Arguments that starts with the
 * defaults. An option with a value consumes the argument after it, and what is not an option is
 * collected as an input. The number of inputs is checked only after the pass, and a repeated
 * option overwrites its earlier value. What is refused ends in an InputError.
 */
#include "Arguments.h"

#include <charconv>

#include "InputError.h"
#include "PathText.h"
#include "floater/Version.h"

namespace floater::frames {
namespace {

// A whole number from `min` to `max`, with an optional unit after it ("70ms", "50%").
int NumberOption(const std::string& option, const std::string& value, const std::string& unit,
                 int min, int max) {
    // from_chars stops at the first character that is no digit, so "70ms" gives 70 and leaves
    // "ms", while "70 ms" leaves " ms" and is refused. A number too large for int comes back as an
    // error.
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
    const std::string after(rest, end);
    if (error != std::errc() || (!after.empty() && after != unit) || number < min || number > max) {
        throw InputError(option + " takes a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + unit + ", not \"" + value + "\"");
    }
    return number;
}

}  // namespace

// The defaults and limits in this text are repeated by hand from Arguments and ParseArguments, so
// they must change together.
const char* const kUsage =
    "Usage: floater-frames [options] INPUT\n"
    "Turns an animated GIF or PNG, a still picture, or a folder of numbered pictures into\n"
    "gif/1.bmp ... gif/20.bmp for floater.\n"
    "\n"
    "  -o, --output FOLDER      where to create gif/ (default: the current folder)\n"
    "  -f, --force              replace an existing gif/\n"
    "      --top-left           put the figure at the window's top-left (default: centred)\n"
    "      --enlarge            scale small figures up to fill 200 x 200\n"
    "      --sample MS          take a frame every MS milliseconds (e.g. 70ms: real speed)\n"
    "                           instead of 20 frames over one loop of the animation\n"
    "      --alpha-threshold P  pixels less opaque than P percent are see-through (default 50%)\n"
    "  -h, --help               show this help\n"
    "      --version            show the version\n";

// FLOATER_VERSION has to be a string literal, because it is joined to its neighbours at compile
// time.
const char* const kVersionText = "floater-frames " FLOATER_VERSION "\n";

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments a;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moving i here makes the loop pass over the value. The reference arg still names the
        // option afterwards, so messages can quote it.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw InputError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "-h" || arg == "--help") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "-o" || arg == "--output") {
            a.output = TextPath(value());
        } else if (arg == "-f" || arg == "--force") {
            a.force = true;
        } else if (arg == "--top-left") {
            a.topLeft = true;
        } else if (arg == "--enlarge") {
            a.enlarge = true;
        } else if (arg == "--sample") {
            a.sampleMs = NumberOption(arg, value(), "ms", 1, 60000);
        } else if (arg == "--alpha-threshold") {
            a.alphaPercent = NumberOption(arg, value(), "%", 0, 100);
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw InputError("unknown option " + arg + " (see --help)");
        } else {
            // A lone "-" also lands here, since an option needs at least two characters.
            inputs.push_back(arg);
        }
    }
    // Returning before the input check lets --help and --version work without an input. A wrong
    // option still throws, as the loop reads all arguments first.
    if (a.help || a.version) return a;
    if (inputs.size() != 1) throw InputError("give one input file or folder (see --help)");
    a.input = TextPath(inputs.front());
    return a;
}

}  // namespace floater::frames
