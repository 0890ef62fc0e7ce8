// The folder calls on Windows, wide: CreateDirectoryW makes the scratch folder (it gets the
// permissions the folder it is in hands down), MoveFileExW renames.
#include <system_error>

#include "InputError.h"
#include "PathText.h"
#include "SystemFolders.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/Windows.h"

namespace floater::frames {
namespace {

namespace fs = std::filesystem;

// `start` and six letters, different for each call and each process.
fs::path ScratchName(const fs::path& start, unsigned attempt) {
    static unsigned calls = 0;
    unsigned long long seed = GetTickCount64() * 2654435761ULL + GetCurrentProcessId() * 40503ULL +
                              (++calls + attempt) * 2246822519ULL;
    fs::path name = start;
    for (int i = 0; i < 6; ++i) {
        name += static_cast<wchar_t>(L'a' + seed % 26);
        seed /= 26;
    }
    return name;
}

[[noreturn]] void CannotRename(const fs::path& from, const fs::path& to) {
    const DWORD error = GetLastError();
    throw fs::filesystem_error("cannot rename", from, to,
                               std::error_code(static_cast<int>(error), std::system_category()));
}

}  // namespace

fs::path MakeScratchFolder(const fs::path& folder, const std::string& prefix) {
    const fs::path start = TextPath(prefix);
    for (unsigned attempt = 0;; ++attempt) {
        const fs::path path = folder / ScratchName(start, attempt);
        if (CreateDirectoryW(path.c_str(), nullptr)) return path;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt >= 100) {
            throw InputError(PathText(folder) + ": cannot write there (" +
                             platform::win32::SystemErrorText(error) + ")");
        }
    }
}

// MoveFileExW does not move a folder onto another: the empty one that is to be replaced
// goes first.
void RenameFolder(const fs::path& from, const fs::path& to) {
    const DWORD target = GetFileAttributesW(to.c_str());
    const bool folder = target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY);
    if (folder && !RemoveDirectoryW(to.c_str())) CannotRename(from, to);
    if (!MoveFileExW(from.c_str(), to.c_str(), 0)) CannotRename(from, to);
}

}  // namespace floater::frames
