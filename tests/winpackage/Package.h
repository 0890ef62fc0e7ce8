// The zip that the windows preset's package target makes, unpacked into a fresh temporary
// folder as a user unpacks it, and the mingw-w64 binutils that read its executables.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "xharness/TempDir.h"

namespace floater::winpackage {

namespace fs = std::filesystem;

inline constexpr const char* kVersion = FLOATER_VERSION;
inline const std::string kFolderName = std::string("floater-") + kVersion + "-win64";

// Where the package target writes the zip; "" when it is not made.
[[nodiscard]] fs::path BuiltZip();

class UnpackedPackage {
  public:
    UnpackedPackage();  // throws std::runtime_error when the zip cannot be unpacked

    [[nodiscard]] const fs::path& root() const { return temp_.path(); }  // holds the folder
    [[nodiscard]] fs::path folder() const { return root() / kFolderName; }

  private:
    floater::xharness::TempDir temp_;
};

// Runs a tool to its end and gives its standard output; throws when it fails.
[[nodiscard]] std::string RunTool(const std::vector<std::string>& argv);

// Whether the Windows build made floater-frames.exe, which the zip must then hold.
[[nodiscard]] bool FramesToolBuilt();

}  // namespace floater::winpackage
