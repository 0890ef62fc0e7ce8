#include "OutputFolder.h"

#include <string>
#include <system_error>
#include <vector>

#include "BmpFile.h"
#include "InputError.h"
#include "PathText.h"
#include "SystemFolders.h"
#include "platform/base/NonCopyable.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

// A new empty folder beside the target, removed with what it holds unless kept.
class ScratchFolder : platform::NonCopyable {
  public:
    ScratchFolder(const fs::path& folder, const std::string& prefix)
        : path_(MakeScratchFolder(folder, prefix)) {}
    ~ScratchFolder() {
        std::error_code ignored;  // the folder is scratch: nothing to do if it stays
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

    [[nodiscard]] const fs::path& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    fs::path path_;
};

// The folders of `folder` that are missing, made from the top down, and taken away again
// unless kept.
class MadeFolders : platform::NonCopyable {
  public:
    explicit MadeFolders(const fs::path& folder) {
        std::vector<fs::path> missing;
        for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p));
             p = p.parent_path()) {
            missing.push_back(p);
        }
        for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
            std::error_code error;
            fs::create_directory(*p, error);
            if (error) {
                throw InputError(PathText(folder) + ": cannot write there (" + error.message() +
                                 ")");
            }
            made_.push_back(*p);
        }
    }
    ~MadeFolders() {
        std::error_code ignored;  // only empty folders go; one that is not stays
        for (auto p = made_.rbegin(); p != made_.rend(); ++p) fs::remove(*p, ignored);
    }

    void keep() { made_.clear(); }

  private:
    std::vector<fs::path> made_;
};

}  // namespace

void WriteFrameFolder(const fs::path& folder, const std::vector<WindowFrame>& frames,
                      bool replace) {
    const fs::path target = folder / "gif";
    const bool exists = fs::exists(fs::symlink_status(target));
    if (exists && !replace) {
        throw InputError(PathText(target) + " already exists; --force replaces it");
    }
    if (exists && !fs::is_directory(fs::symlink_status(target))) {
        throw InputError(PathText(target) + " is not a folder; it is left as it is");
    }
    MadeFolders made(folder);
    ScratchFolder fresh(folder, ".gif-new-");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        WriteBmp(fresh.path() / (std::to_string(i + 1) + ".bmp"), frames[i]);
    }
    if (!exists) {
        RenameFolder(fresh.path(), target);
        fresh.keep();
        made.keep();
        return;
    }
    // The old folder moves onto an empty scratch folder, so gif/ is missing only between
    // two renames, and goes with the scratch folder.
    ScratchFolder old(folder, ".gif-old-");
    RenameFolder(target, old.path());
    try {
        RenameFolder(fresh.path(), target);
    } catch (...) {
        RenameFolder(old.path(), target);
        old.keep();
        throw;
    }
    fresh.keep();
}

}  // namespace floater::frames
