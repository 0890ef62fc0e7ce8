#include "OutputFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "BmpFile.h"
#include "InputError.h"
#include "platform/base/NonCopyable.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

// A new empty folder beside the target, removed with what it holds unless kept.
class ScratchFolder : platform::NonCopyable {
  public:
    ScratchFolder(const fs::path& folder, const std::string& prefix) {
        std::string pattern = (folder / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw InputError(folder.string() + ": cannot write there (" + std::strerror(errno) +
                             ")");
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;  // the folder is scratch: nothing to do if it stays
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

    [[nodiscard]] const fs::path& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    fs::path path_;
};

}  // namespace

void WriteFrameFolder(const fs::path& folder, const std::vector<WindowFrame>& frames,
                      bool replace) {
    const fs::path target = folder / "gif";
    const bool exists = fs::exists(fs::symlink_status(target));
    if (exists && !replace) {
        throw InputError(target.string() + " already exists; --force replaces it");
    }
    if (exists && !fs::is_directory(fs::symlink_status(target))) {
        throw InputError(target.string() + " is not a folder; it is left as it is");
    }
    ScratchFolder fresh(folder, ".gif-new-");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        WriteBmp(fresh.path() / (std::to_string(i + 1) + ".bmp"), frames[i]);
    }
    if (!exists) {
        fs::rename(fresh.path(), target);
        fresh.keep();
        return;
    }
    // The old folder moves onto an empty scratch folder, so gif/ is missing only between
    // two renames, and goes with the scratch folder.
    ScratchFolder old(folder, ".gif-old-");
    fs::rename(target, old.path());
    try {
        fs::rename(fresh.path(), target);
    } catch (...) {
        fs::rename(old.path(), target);
        old.keep();
        throw;
    }
    fresh.keep();
}

}  // namespace floater::frames
