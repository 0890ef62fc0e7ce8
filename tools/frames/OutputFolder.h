// Puts the frames in place as floater looks for them, gif/1.bmp ... gif/20.bmp, all or
// nothing: they are written into a new folder beside gif/, which is renamed to gif/ at the end.
#pragma once

#include <filesystem>
#include <vector>

#include "WindowFrame.h"

namespace floater::frames {

// Writes `frames` as `folder`/gif/1.bmp ..., making `folder` and the folders above it where
// they are missing. gif/ gets the mode the umask leaves a new folder. An existing gif/ is
// replaced only when `replace` is set; otherwise, and on any failure, nothing under `folder`
// changes and the folders made for it go again. Throws InputError or
// std::filesystem::filesystem_error.
void WriteFrameFolder(const std::filesystem::path& folder, const std::vector<WindowFrame>& frames,
                      bool replace);

}  // namespace floater::frames
