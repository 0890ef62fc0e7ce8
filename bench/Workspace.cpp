/*
 * Fills a temporary folder with the bitmaps the benchmarks read. The constructor does all the
 * writing: frame sets first, then one file per form, then the changing and still folders from the
 * demo frames. Those demo frames come from ReadDemoFrames, which throws if one cannot be opened.
 * Files are named from 1 while the vectors count from 0.
 */
#include "Workspace.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "bmpfile/Bmp24.h"

namespace floater::bench {

namespace {

namespace fs = std::filesystem;

Bytes ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const fs::path& path, const Bytes& bytes) {
    // The folder must exist before a file can be created in it; folders already there are no
    // error.
    fs::create_directories(path.parent_path());
    bmpfile::WriteFile(path, bytes);
}

fs::path FramePath(const fs::path& playDir, int number) {
    return playDir / "gif" / (std::to_string(number) + ".bmp");
}

}  // namespace

std::vector<Bytes> ReadDemoFrames(const fs::path& demoDir) {
    std::vector<Bytes> frames;
    for (int n = 1; n <= kDemoFrames; ++n) frames.push_back(ReadWhole(FramePath(demoDir, n)));
    return frames;
}

void WriteFrameSet(const FrameSet& set, const fs::path& playDir) {
    for (std::size_t i = 0; i < set.frames.size(); ++i) {
        WriteWhole(FramePath(playDir, static_cast<int>(i + 1)), WriteTrueColourBmp(set.frames[i]));
    }
}

Workspace::Workspace(const std::vector<FrameForm>& forms, const std::vector<Bytes>& demoFrames,
                     const std::vector<FrameSet>& frameSets) {
    for (const FrameSet& set : frameSets) WriteFrameSet(set, Play(set));
    for (const FrameForm& form : forms) WriteWhole(Root() / FormPath(form), form.file);
    for (int n = 1; n <= kDemoFrames; ++n) {
        // With fewer than 20 demo frames at() throws, and as it runs first, front() is not reached
        // on an empty vector.
        WriteWhole(FramePath(Changing(), n), demoFrames.at(static_cast<std::size_t>(n - 1)));
        WriteWhole(FramePath(Still(), n), demoFrames.front());
    }
}

std::string Workspace::FormPath(const FrameForm& form) { return "forms/" + form.id + ".bmp"; }

std::string Workspace::FormWindowsPath(const FrameForm& form) {
    return "forms\\" + form.id + ".bmp";
}

// The current directory belongs to the whole process, so relative paths in every thread resolve
// against `dir` afterwards.
void EnterDirectory(const fs::path& dir) {
    if (::chdir(dir.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), "chdir " + dir.string());
    }
}

}  // namespace floater::bench
