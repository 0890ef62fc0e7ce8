/*
 * Finds out what kind of input it was given and passes it, with the caller's picker and sink, to
 * the matching reader. A path leads to the folder or the single-file branch, and bytes in memory
 * join the latter at the choice by signature. A folder becomes an animation with one frame per
 * numbered picture; its pictures go through the single-file branch too, once for their sizes and
 * again, if picked, for their pixels.
 */
#include "Input.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "CanvasLimit.h"
#include "GifReader.h"
#include "InputError.h"
#include "PathText.h"
#include "PngReader.h"
#include "StillReader.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

// A negative `most` reads the whole file; otherwise at most that many bytes come back, fewer when
// the file is shorter. A short read sets only the fail and end bits, so testing bad() lets a
// 3-byte file through as 3 bytes.
Bytes ReadBytes(const fs::path& path, std::streamsize most) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputError(PathText(path) + ": cannot be opened");
    Bytes bytes;
    if (most < 0) {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else {
        bytes.resize(static_cast<std::size_t>(most));
        file.read(reinterpret_cast<char*>(bytes.data()), most);
        bytes.resize(static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) throw InputError(PathText(path) + ": cannot be read");
    return bytes;
}

// Clamping the length to 6 keeps the range inside a shorter or empty file, which then matches
// neither signature.
bool IsGif(const Bytes& file) {
    const auto length = static_cast<std::ptrdiff_t>(std::min<std::size_t>(file.size(), 6));
    const std::string start(file.begin(), file.begin() + length);
    return start == "GIF87a" || start == "GIF89a";
}

// A GIF is read from the file as it goes, whatever its size; other kinds whole.
InputSummary ReadFile(const fs::path& path, const FramePicker& pick, const FrameSink& sink) {
    if (IsGif(ReadBytes(path, 6))) return ReadGif({PathText(path), path, {}}, pick, sink);
    return ReadPictureBytes(PathText(path), ReadBytes(path, -1), pick, sink);
}

// The number in a picture's name: its last run of digits ("walk_012.png" is 12).
std::optional<long> NumberIn(const fs::path& path) {
    const std::string stem = PathText(path.stem());
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto last = std::find_if(stem.rbegin(), stem.rend(), digit);
    if (last == stem.rend()) return std::nullopt;
    // The search runs backwards, so `last` sits on the run's final digit and `first` just before
    // its start; base() turns both into a forward range. For "walk_012" they rest on '2' and '_',
    // giving "012".
    const auto first = std::find_if_not(last, stem.rend(), digit);
    const std::string digits(first.base(), last.base());
    return std::stol(digits.substr(0, 12));
}

struct Numbered {
    long number;
    fs::path path;
};

std::vector<Numbered> NumberedPictures(const fs::path& folder) {
    std::vector<Numbered> pictures;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        if (const std::optional<long> n = NumberIn(entry.path()))
            pictures.push_back({*n, entry.path()});
    }
    if (pictures.empty()) throw InputError(PathText(folder) + ": holds no numbered pictures");
    // Equal numbers, as in "1.png" and "01.png", fall back to the path, because directory
    // iteration has no set order and frames must not change places between runs.
    std::sort(pictures.begin(), pictures.end(), [](const Numbered& a, const Numbered& b) {
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return pictures;
}

const FramePicker kNone = [](const std::vector<int>&) { return std::vector<std::size_t>{}; };
const FramePicker kFirst = [](const std::vector<int>&) { return std::vector<std::size_t>{0}; };

// Each picture's first frame, at the top-left of a canvas as large as the largest. The sizes
// come first, from the pictures' headers; then only the picked pictures are decoded.
InputSummary ReadFolder(const fs::path& folder, const FramePicker& pick, const FrameSink& sink) {
    const std::vector<Numbered> pictures = NumberedPictures(folder);
    int width = 0;
    int height = 0;
    for (const Numbered& n : pictures) {
        // Picking nothing means no frame is handed over, which is what makes the empty sink
        // acceptable: calling it would throw.
        const InputSummary s = ReadFile(n.path, kNone, {});
        width = std::max(width, s.width);
        height = std::max(height, s.height);
    }
    CheckCanvasSize(PathText(folder), "the canvas of its pictures",
                    static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    const std::vector<int> delaysMs(pictures.size(), kFolderFrameMs);
    for (const std::size_t i : pick(delaysMs)) {
        ReadFile(pictures[i].path, kFirst, [&](const ShownFrame& first) {
            // Starts fully transparent, so a 40x30 picture on a 100x50 canvas leaves columns 40 to
            // 99 and rows 30 to 49 clear.
            RgbaImage canvas(width, height);
            for (int y = 0; y < first.canvas.height; ++y) {
                for (int x = 0; x < first.canvas.width; ++x) {
                    const Rgba p = first.canvas.at(x, y);
                    // Clear white is settled here for each picture, since one folder can mix
                    // pictures with and without transparency. That is why the sink is told false:
                    // opaque white still on the canvas is real white.
                    canvas.at(x, y) = IsClearWhite(p, first.whiteIsClear) ? kTransparent : p;
                }
            }
            sink({i, canvas, false, 0, canvas.height});
        });
    }
    return {"folder of pictures", width, height, delaysMs, {}};
}

}  // namespace

InputSummary ReadPictureBytes(const std::string& name, const Bytes& file, const FramePicker& pick,
                              const FrameSink& sink) {
    if (IsGif(file)) return ReadGif({name, {}, file}, pick, sink);
    if (HasPngSignature(file)) return ReadPng(name, file, pick, sink);
    return ReadStill(name, file, pick, sink);
}

InputSummary ReadInput(const fs::path& input, const FramePicker& pick, const FrameSink& sink) {
    // With an error code, a failed lookup does not throw a filesystem error, and a missing path is
    // reported as InputError.
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    if (!fs::exists(status)) throw InputError(PathText(input) + ": no such file or folder");
    if (fs::is_directory(status)) return ReadFolder(input, pick, sink);
    return ReadFile(input, pick, sink);
}

}  // namespace floater::frames
