/*
 * Runs the tool through the shell and turns what it leaves on disk into values the tests can
 * compare. RunFloaterFrames captures both output streams in files, reads them back and removes
 * them. ReadWrittenFrames checks each frame's raw header before decoding it, so a file in another
 * BMP layout fails even if the reader would accept it.
 */
#include "FramesRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/bmp/BmpReader.h"

namespace floater::testing {
namespace {

namespace fs = std::filesystem;

// Inside single quotes the shell takes everything literally except a quote, which is closed,
// escaped and reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Little-endian, built from the highest byte down: 36 00 00 00 in hex gives 54. A field past the
// end throws through at().
std::uint32_t Field(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

void CheckPlainBmp(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // 54 header bytes plus 120000 of pixels; rows of 600 bytes need no padding. The size is tested
    // first, which keeps the later reads in range. A positive height means bottom-up.
    const bool plain = bytes.size() == 54 + 200 * 200 * 3 && bytes[0] == 'B' && bytes[1] == 'M' &&
                       Field(bytes, 14, 4) == 40 && Field(bytes, 18, 4) == 200 &&
                       Field(bytes, 22, 4) == 200 && Field(bytes, 28, 2) == 24 &&
                       Field(bytes, 30, 4) == 0 && Field(bytes, 10, 4) == 54;
    if (!plain)
        throw std::runtime_error(path.string() + " is not a 24-bit bottom-up 200 x 200 BMP");
}

}  // namespace

FramesRun RunFloaterFrames(const fs::path& folder, const std::vector<std::string>& args) {
    const fs::path out = folder / "floater-frames.out";
    const fs::path err = folder / "floater-frames.err";
    std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(FLOATER_FRAMES_BINARY);
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int status = std::system(command.c_str());
    FramesRun run;
    // A shell that could not be started or was ended by a signal gives -1, which no real exit code
    // equals.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto text = [](const fs::path& p) {
        const std::vector<std::uint8_t> b = ReadBytes(p);
        return std::string(b.begin(), b.end());
    };
    run.out = text(out);
    run.err = text(err);
    // Removed only after both are read, so callers listing the folder do not see them.
    fs::remove(out);
    fs::remove(err);
    return run;
}

std::vector<WindowPixels> ReadWrittenFrames(const fs::path& folder) {
    std::vector<WindowPixels> frames;
    for (int i = 1; i <= 20; ++i) {
        const fs::path path = folder / "gif" / (std::to_string(i) + ".bmp");
        const std::vector<std::uint8_t> bytes = ReadBytes(path);
        CheckPlainBmp(path, bytes);
        platform::bmp::Image image;
        platform::bmp::ReadBmp(bytes, 200, 200, image);
        frames.push_back(image.pixels);
    }
    return frames;
}

}  // namespace floater::testing
