// Opens and reads one frame file per call, with the fewest system calls: open, fstat, read.
//
// Nothing here may block the program: the file is opened non-blocking, and anything that is
// not a regular file (a FIFO, a device, a socket) is refused before it is read. The case
// lookup runs only when the exact name is missing, so well-named data costs nothing extra.
#include "platform/FrameFile.h"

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

#include "platform/base/Exceptions.h"

namespace floater::platform {
namespace {

// A buffer grown past this by a one-off huge file is given back on the next read of a
// normal one, so the huge file's memory does not stay resident.
constexpr std::size_t kRetainedCapacity = std::size_t{4} << 20;
// Files are read whole, so one that is larger than any frame could sensibly be is refused
// rather than allowed to take the memory it claims (a 4096 x 4096 32-bit bitmap still fits).
constexpr off_t kLargestFrameFile = off_t{64} << 20;

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);  // read-only: a failing close loses nothing
        }
    }

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

std::string toNativePath(const std::string& windowsPath) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// strerror_r comes in a GNU form returning the text and an XSI form filling the buffer.
[[maybe_unused]] const char* errorText(const char* gnuResult, const char* /*buffer*/) {
    return gnuResult;
}
[[maybe_unused]] const char* errorText(int /*xsiResult*/, const char* buffer) { return buffer; }

// The system's text for `error`, without the trailing full stop or line break some add.
std::string systemReason(int error) {
    std::array<char, 256> buffer{};
    std::string reason =
        errorText(::strerror_r(error, buffer.data(), buffer.size()), buffer.data());
    const auto end = reason.find_last_not_of(" \t\r\n.");
    reason.erase(end == std::string::npos ? 0 : end + 1);
    return reason;
}

// Without a current directory (it was removed) the path is shown as given.
std::string absolutePath(const std::string& nativePath) {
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

[[noreturn]] void throwOpenError(const std::string& nativePath, int error) {
    throw EFOpenError("Cannot open file \"" + absolutePath(nativePath) + "\". " +
                      systemReason(error));
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool entryExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The first entry of `directory` in byte order that equals `name` ignoring ASCII case. A
// directory that cannot be listed has no variants; the caller reports the exact name's error.
std::optional<std::string> findEntryIgnoringCase(const std::string& directory,
                                                 std::string_view name) {
    const DirectoryHandle handle(::opendir(directory.empty() ? "." : directory.c_str()));
    if (!handle) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(handle.get())) {
        const std::string_view candidate(entry->d_name);
        if (equalsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
            best = std::string(candidate);
        }
    }
    return best;
}

std::string joinPath(const std::string& directory, std::string_view name) {
    if (directory.empty()) {
        return std::string(name);
    }
    return directory.ends_with('/') ? directory + std::string(name)
                                    : directory + "/" + std::string(name);
}

// Resolves `path` component by component: each exact name where it exists, otherwise its
// case variant. Empty when some component has neither.
std::optional<std::string> findCaseVariant(const std::string& path) {
    std::string resolved = path.starts_with('/') ? "/" : "";
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (component.empty()) {
            continue;
        }
        std::string exact = joinPath(resolved, component);
        if (entryExists(exact)) {
            resolved = std::move(exact);
            continue;
        }
        const auto variant = findEntryIgnoringCase(resolved, component);
        if (!variant) {
            return std::nullopt;
        }
        resolved = joinPath(resolved, *variant);
    }
    return resolved;
}

// Opens the exact name, or its case variant when the exact name is missing. Errors name the
// exact path, which is what the data asked for.
int openFrameFile(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), kOpenFlags);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    const auto variant = findCaseVariant(nativePath);
    if (!variant) {
        errno = ENOENT;
        return -1;
    }
    return ::open(variant->c_str(), kOpenFlags);
}

// A directory is refused with the system's "Is a directory". Other non-regular files (FIFO,
// device, socket) get EINVAL's "Invalid argument": the system has no text of its own for
// "not a regular file", and reading one could block or never end.
std::size_t regularFileSize(int fd, const std::string& nativePath) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throwOpenError(nativePath, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throwOpenError(nativePath, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throwOpenError(nativePath, EINVAL);
    }
    if (status.st_size > kLargestFrameFile) {
        throwOpenError(nativePath, EFBIG);
    }
    return static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
}

void reserveFor(std::vector<std::uint8_t>& buffer, std::size_t size) {
    if (buffer.capacity() > kRetainedCapacity && size <= kRetainedCapacity) {
        std::vector<std::uint8_t>().swap(buffer);
    }
    buffer.resize(size);
}

// Reads at most `size` bytes: a file that shrinks meanwhile gives what was there, one that
// grows is read only up to the size it had.
void readContents(int fd, std::size_t size, std::vector<std::uint8_t>& buffer) {
    reserveFor(buffer, size);
    std::size_t total = 0;
    while (total < size) {
        const ssize_t count = ::read(fd, buffer.data() + total, size - total);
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
    buffer.resize(total);
}

}  // namespace

void ReadFrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer) {
    const std::string nativePath = toNativePath(windowsPath);
    const FileDescriptor file(openFrameFile(nativePath));
    if (!file.valid()) {
        throwOpenError(nativePath, errno);
    }
    const std::size_t size = regularFileSize(file.get(), nativePath);
    readContents(file.get(), size, buffer);
}

}  // namespace floater::platform
