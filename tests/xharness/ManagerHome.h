// A window manager's own HOME: the environment that points it at one display and keeps its
// config, cache and data below that HOME, out of any session manager.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace floater::xharness {

// The environment changes for a manager on `displayName` whose HOME is `home`.
std::map<std::string, std::optional<std::string>> managerEnvironment(
    const std::string& displayName, const std::filesystem::path& home);

}  // namespace floater::xharness
