#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "InputError.h"
#include "PathText.h"
#include "SystemFolders.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

// What mkdir gives a new folder: all permissions but those the umask takes away.
fs::perms UsualFolderMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<fs::perms>(0777 & ~mask);
}

}  // namespace

fs::path MakeScratchFolder(const fs::path& folder, const std::string& prefix) {
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw InputError(PathText(folder) + ": cannot write there (" + std::strerror(errno) + ")");
    }
    // mkdtemp makes the folder for its owner alone.
    fs::permissions(pattern, UsualFolderMode());
    return pattern;
}

void RenameFolder(const fs::path& from, const fs::path& to) { fs::rename(from, to); }

}  // namespace floater::frames
