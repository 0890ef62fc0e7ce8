// The files the benchmarks read, in a temporary folder (page-cached after the first read):
//   forms/<id>.bmp    one demo frame in every form
//   changing/gif/N.bmp the 20 demo frames, as the program plays them
//   still/gif/N.bmp    20 copies of the first frame: every tick shows what the last showed
//   play/<set>/gif/N.bmp each frame set the whole program is measured playing
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "FrameForms.h"
#include "RaggedFigure.h"
#include "xharness/TempDir.h"

namespace floater::bench {

inline constexpr int kDemoFrames = 20;

// The demo frames as the build wrote them: file N-1 is gif/N.bmp.
std::vector<Bytes> ReadDemoFrames(const std::filesystem::path& demoDir);

class Workspace {
  public:
    Workspace(const std::vector<FrameForm>& forms, const std::vector<Bytes>& demoFrames,
              const std::vector<FrameSet>& frameSets);

    [[nodiscard]] const std::filesystem::path& Root() const { return dir_.path(); }
    [[nodiscard]] std::filesystem::path Changing() const { return Root() / "changing"; }
    [[nodiscard]] std::filesystem::path Still() const { return Root() / "still"; }
    [[nodiscard]] std::filesystem::path Play(const FrameSet& set) const {
        return Root() / "play" / set.id;
    }
    // Relative to Root(): as a native path and as the program writes paths.
    [[nodiscard]] static std::string FormPath(const FrameForm& form);
    [[nodiscard]] static std::string FormWindowsPath(const FrameForm& form);

  private:
    xharness::TempDir dir_{"floater-bench"};
};

// Writes the set's frames as `playDir`/gif/1.bmp ... 20.bmp, 24-bit.
void WriteFrameSet(const FrameSet& set, const std::filesystem::path& playDir);

// Makes `dir` the current directory; throws std::system_error when it cannot.
void EnterDirectory(const std::filesystem::path& dir);

}  // namespace floater::bench
