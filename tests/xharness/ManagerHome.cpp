/*
 * Builds a map of environment changes, not a whole environment: Process lays it over the test's
 * own variables, and the nullopt entry drops SESSION_MANAGER from the child.
 */
#include "xharness/ManagerHome.h"

namespace floater::xharness {

std::map<std::string, std::optional<std::string>> managerEnvironment(
    const std::string& displayName, const std::filesystem::path& home) {
    return {{"DISPLAY", displayName},
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / "config").string()},
            {"XDG_CACHE_HOME", (home / "cache").string()},
            {"XDG_DATA_HOME", (home / "data").string()},
            {"SESSION_MANAGER", std::nullopt}};
}

}  // namespace floater::xharness
