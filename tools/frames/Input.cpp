/*
 * Sends a path to the reader that suits it: a folder is read picture by picture, and a file is
 * recognised by its content, not its extension. Folder pictures go through the same ReadFile as
 * single files, with a sink that keeps one frame of each, and are then passed on in number order
 * as frames of equal size and duration.
 */
#include "Input.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "GifReader.h"
#include "InputError.h"
#include "PngReader.h"
#include "StillReader.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

Bytes ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputError(path.string() + ": cannot be opened");
    // The extra parentheses keep this from being read as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw InputError(path.string() + ": cannot be read");
    return bytes;
}

bool IsGif(const Bytes& file) {
    const std::string start(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 6));
    return start == "GIF87a" || start == "GIF89a";
}

InputSummary ReadFile(const fs::path& path, const FrameSink& sink) {
    const Bytes file = ReadWholeFile(path);
    // ReadGif opens the path again itself; the bytes read here only serve to recognise the format.
    if (IsGif(file)) return ReadGif(path, sink);
    if (HasPngSignature(file)) return ReadPng(path, file, sink);
    return ReadStill(path, file, sink);
}

// The number in a picture's name: its last run of digits ("walk_012.png" is 12).
std::optional<long> NumberIn(const fs::path& path) {
    const std::string stem = path.stem().string();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto last = std::find_if(stem.rbegin(), stem.rend(), digit);
    if (last == stem.rend()) return std::nullopt;
    const auto first = std::find_if_not(last, stem.rend(), digit);
    // A reverse iterator's base is one place further on, so for "walk_012" last.base() is the end
    // of the stem and first.base() points at the 0.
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
        // A file with a digit in its stem is taken whatever its extension.
        if (const std::optional<long> n = NumberIn(entry.path()))
            pictures.push_back({*n, entry.path()});
    }
    if (pictures.empty()) throw InputError(folder.string() + ": holds no numbered pictures");
    std::sort(pictures.begin(), pictures.end(), [](const Numbered& a, const Numbered& b) {
        // Directory order is unspecified, so "01.png" and "1.png", both number 1, are ordered by
        // path.
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return pictures;
}

// Each picture's first frame, at the top-left of a canvas as large as the largest.
InputSummary ReadFolder(const fs::path& folder, const FrameSink& sink) {
    std::vector<RgbaImage> pictures;
    for (const Numbered& n : NumberedPictures(folder)) {
        std::optional<RgbaImage> first;
        ReadFile(n.path, [&](const RgbaImage& canvas, int) {
            if (!first) first = canvas;
        });
        // Relies on the reader having called the sink at least once, since first is empty
        // otherwise.
        pictures.push_back(std::move(*first));
    }
    int width = 0;
    int height = 0;
    // The size is known only after every picture is read: 100 x 80 and 60 x 120 give 100 x 120,
    // and uncovered pixels stay transparent.
    for (const RgbaImage& p : pictures) {
        width = std::max(width, p.width);
        height = std::max(height, p.height);
    }
    for (const RgbaImage& p : pictures) {
        RgbaImage canvas(width, height);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) canvas.at(x, y) = p.at(x, y);
        }
        sink(canvas, kFolderFrameMs);
    }
    return {"folder of pictures", width, height, static_cast<int>(pictures.size())};
}

}  // namespace

InputSummary ReadInput(const fs::path& input, const FrameSink& sink) {
    std::error_code error;
    // With an error code, status does not throw for a missing path, so that case ends in the
    // InputError below.
    const fs::file_status status = fs::status(input, error);
    if (!fs::exists(status)) throw InputError(input.string() + ": no such file or folder");
    if (fs::is_directory(status)) return ReadFolder(input, sink);
    return ReadFile(input, sink);
}

}  // namespace floater::frames
