// The folder calls of each system that putting the frames in place needs (posix/, win32/).
#pragma once

#include <filesystem>
#include <string>

namespace floater::frames {

// A new empty folder in `folder`, its name `prefix` and a few letters, with the permissions an
// ordinary new folder gets there. Throws InputError "`folder`: cannot write there (why)".
[[nodiscard]] std::filesystem::path MakeScratchFolder(const std::filesystem::path& folder,
                                                      const std::string& prefix);

// Renames the folder `from` to `to`, which is missing or an empty folder that `from` takes the
// place of. Throws std::filesystem::filesystem_error.
void RenameFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace floater::frames
