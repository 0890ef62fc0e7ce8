// A fresh folder under $TMPDIR (or /tmp), removed with everything in it on destruction.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/NonCopyable.h"

namespace floater::xharness {

class TempDir : platform::NonCopyable {
  public:
    explicit TempDir(std::string_view prefix = "floater-test");
    ~TempDir();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Creates (if needed) and returns the sub-folder `name`.
    [[nodiscard]] std::filesystem::path subdir(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace floater::xharness
