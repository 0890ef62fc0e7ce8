// An executable's resources as windres copies them out of it into a .res file: a run of
// entries, each a header (sizes, type, name, flags) and the resource's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace floater::winpackage {

inline constexpr int kRtIcon = 3;        // RT_ICON: one image of an icon
inline constexpr int kRtGroupIcon = 14;  // RT_GROUP_ICON: the icon's sizes and their images
inline constexpr int kRtVersion = 16;    // RT_VERSION
inline constexpr int kRtManifest = 24;   // RT_MANIFEST

struct Resource {
    int type = 0;  // -1 for a type given by name, which ours are not
    int id = 0;    // likewise
    std::vector<std::uint8_t> bytes;
};

// The resources of the executable at `exe`, read with the mingw-w64 windres.
[[nodiscard]] std::vector<Resource> ReadResources(const std::filesystem::path& exe);

// The one resource of this type and id, if there is one.
[[nodiscard]] const Resource* FindEntry(const std::vector<Resource>& all, int type, int id);

// VS_FIXEDFILEINFO's file version: {major, minor, patch, build}.
[[nodiscard]] std::optional<std::vector<int>> FixedFileVersion(const Resource& version);

// A value of the version's string table, as ASCII ("" when the key is not there).
[[nodiscard]] std::string VersionString(const Resource& version, const std::string& key);

// The sizes of an icon group's images, each as the group names it (0 is 256) and as the
// image itself says (its bitmap header, or its PNG header).
struct IconSize {
    int named = 0;
    int own = 0;
    bool png = false;
};
[[nodiscard]] std::vector<IconSize> IconSizes(const std::vector<Resource>& all, int groupId);

}  // namespace floater::winpackage
