// Opens one frame file, with the fewest system calls: open, fstat, and one read for an
// ordinary frame, which is read whole; a larger file is read only where the reader asks.
//
// Nothing here may block the program: the file is opened non-blocking, and anything that is
// not a regular file (a FIFO, a device, a socket) is refused before it is read. The case
// lookup runs only when the exact name is missing, so well-named data costs nothing extra.
#include "platform/files/FrameFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/AsciiCase.h"
#include "platform/base/Exceptions.h"

namespace floater::platform {
namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

using DirectoryHandle = UniqueHandle<DIR*, FreeWith<::closedir>>;
static_assert(kMoveOnly<DirectoryHandle>);

std::string ToNativePath(const std::string& windowsPath) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// strerror_r comes in a GNU form returning the text and an XSI form filling the buffer.
[[maybe_unused]] const char* ErrorText(const char* gnuResult, const char* /*buffer*/) {
    return gnuResult;
}
[[maybe_unused]] const char* ErrorText(int /*xsiResult*/, const char* buffer) { return buffer; }

// The system's text for `error`, without the trailing full stop or line break some add.
std::string SystemReason(int error) {
    std::array<char, 256> buffer{};
    std::string reason =
        ErrorText(::strerror_r(error, buffer.data(), buffer.size()), buffer.data());
    const auto end = reason.find_last_not_of(" \t\r\n.");
    reason.erase(end == std::string::npos ? 0 : end + 1);
    return reason;
}

// Without a current directory (it was removed) the path is shown as given.
std::string AbsolutePath(const std::string& nativePath) {
    if (nativePath.starts_with('/')) {
        return nativePath;
    }
    std::string directory(256, '\0');
    while (::getcwd(directory.data(), directory.size()) == nullptr) {
        if (errno != ERANGE) {
            return nativePath;
        }
        directory.resize(directory.size() * 2);
    }
    directory.resize(std::strlen(directory.c_str()));
    return directory + "/" + nativePath;
}

[[noreturn]] void ThrowOpenError(const std::string& nativePath, int error) {
    throw EFOpenError("Cannot open file \"" + AbsolutePath(nativePath) + "\". " +
                      SystemReason(error));
}

bool EntryExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The first entry of `directory` in byte order that equals `name` ignoring ASCII case. A
// directory that cannot be listed has no variants; the caller reports the exact name's error.
std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 std::string_view name) {
    const DirectoryHandle handle(::opendir(directory.empty() ? "." : directory.c_str()));
    if (!handle) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(handle.get())) {
        const std::string_view candidate(entry->d_name);
        if (core::EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
            best = std::string(candidate);
        }
    }
    return best;
}

std::string JoinPath(const std::string& directory, std::string_view name) {
    if (directory.empty()) {
        return std::string(name);
    }
    return directory.ends_with('/') ? directory + std::string(name)
                                    : directory + "/" + std::string(name);
}

// Resolves `path` component by component: each exact name where it exists, otherwise its
// case variant. Empty when some component has neither.
std::optional<std::string> FindCaseVariant(const std::string& path) {
    std::string resolved = path.starts_with('/') ? "/" : "";
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component.empty()) {
            continue;
        }
        std::string exact = JoinPath(resolved, component);
        if (EntryExists(exact)) {
            resolved = std::move(exact);
            continue;
        }
        const auto variant = FindEntryIgnoringCase(resolved, component);
        if (!variant) {
            return std::nullopt;
        }
        resolved = JoinPath(resolved, *variant);
    }
    return resolved;
}

// Opens the exact name, or its case variant when the exact name is missing. Errors name the
// exact path, which is what the data asked for.
int OpenFrameFile(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), kOpenFlags);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    const auto variant = FindCaseVariant(nativePath);
    if (!variant) {
        errno = ENOENT;
        return -1;
    }
    return ::open(variant->c_str(), kOpenFlags);
}

// A directory is refused with the system's "Is a directory". Other non-regular files (FIFO,
// device, socket) get EINVAL's "Invalid argument": the system has no text of its own for
// "not a regular file", and reading one could block or never end.
std::uint64_t RegularFileSize(int fd, const std::string& nativePath) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ThrowOpenError(nativePath, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        ThrowOpenError(nativePath, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        ThrowOpenError(nativePath, EINVAL);
    }
    return static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
}

int Descriptor(const SystemFile& file) { return static_cast<int>(file.get()); }

}  // namespace

void CloseSystemFile::operator()(std::intptr_t file) const noexcept {
    ::close(static_cast<int>(file));  // nothing to do about a failing close
}

FrameFile::FrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer)
    : buffer_(buffer) {
    const std::string nativePath = ToNativePath(windowsPath);
    file_ = SystemFile(OpenFrameFile(nativePath));
    if (!file_) {
        ThrowOpenError(nativePath, errno);
    }
    size_ = RegularFileSize(Descriptor(file_), nativePath);
    ReadFirstBytes();
}

std::size_t FrameFile::ReadUpTo(std::uint64_t offset, std::uint8_t* into,
                                std::size_t length) const {
    std::size_t total = 0;
    while (total < length) {
        const ssize_t count = ::pread(Descriptor(file_), into + total, length - total,
                                      static_cast<off_t>(offset + total));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw EReadError();
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::size_t>(count);
    }
    return total;
}

}  // namespace floater::platform
