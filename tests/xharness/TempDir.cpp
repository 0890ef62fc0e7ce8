/*
 * Gives a test a uniquely named folder for as long as an object lives. The constructor lets
 * mkdtemp choose the name and create the folder in one step, so tests running side by side do not
 * collide.
 */
#include "xharness/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace floater::xharness {

namespace {

std::filesystem::path tempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return (tmp != nullptr && *tmp != '\0') ? std::filesystem::path(tmp)
                                            : std::filesystem::path("/tmp");
}

}  // namespace

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (tempRoot() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place and needs a writable, null-terminated buffer; `pattern`
    // stays intact for the error message.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // The error_code overload reports failures instead of throwing them, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::subdir(std::string_view name) const {
    std::filesystem::path dir = path_ / name;
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace floater::xharness
