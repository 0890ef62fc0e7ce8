// Reads frame files named the way the program names them: Windows-style relative paths such
// as "gif\\7.bmp", looked up on a case-sensitive file system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace floater::platform {

// Reads the whole file `windowsPath` names, relative to the current directory at the time of
// the call, into `buffer`: afterwards buffer.size() is the number of bytes read. The buffer's
// storage is reused, so reading frames of similar size allocates nothing.
//
// Backslashes separate directories. A path component missing under its exact name matches a
// directory entry that differs from it only in ASCII letter case.
//
// Throws EFOpenError `Cannot open file "<absolute path>". <reason>` when the file cannot be
// opened or is not a regular file, and EReadError when reading it fails.
void ReadFrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer);

}  // namespace floater::platform
