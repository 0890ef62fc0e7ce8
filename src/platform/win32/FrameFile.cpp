// Reads one frame file per call on Windows: the path as it stands ("gif\7.bmp"), relative to
// the current directory, opened for reading with other readers allowed and writers denied.
#include "platform/FrameFile.h"

#include <algorithm>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/Wide.h"

namespace floater::platform {

namespace {

// As on Linux: a buffer grown by a one-off huge file is given back on the next normal one,
// and a file larger than any frame could sensibly be is refused.
constexpr std::size_t kRetainedCapacity = std::size_t{4} << 20;
constexpr LONGLONG kLargestFrameFile = LONGLONG{64} << 20;

// Without a current directory the path is shown as given.
std::wstring AbsolutePath(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

[[noreturn]] void ThrowOpenError(const std::wstring& path, DWORD error) {
    throw EFOpenError("Cannot open file \"" + win32::Narrow(AbsolutePath(path)) + "\". " +
                      win32::SystemErrorText(error));
}

std::size_t FileSize(HANDLE file, const std::wstring& path) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) == FALSE) ThrowOpenError(path, GetLastError());
    if (size.QuadPart > kLargestFrameFile) ThrowOpenError(path, ERROR_FILE_TOO_LARGE);
    return static_cast<std::size_t>(std::max<LONGLONG>(size.QuadPart, 0));
}

void ReserveFor(std::vector<std::uint8_t>& buffer, std::size_t size) {
    if (buffer.capacity() > kRetainedCapacity && size <= kRetainedCapacity) {
        std::vector<std::uint8_t>().swap(buffer);
    }
    buffer.resize(size);
}

// Reads at most `size` bytes: a file that shrinks meanwhile gives what was there.
void ReadContents(HANDLE file, std::size_t size, std::vector<std::uint8_t>& buffer) {
    ReserveFor(buffer, size);
    std::size_t total = 0;
    while (total < size) {
        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size - total, 1U << 30U));
        if (ReadFile(file, buffer.data() + total, wanted, &count, nullptr) == FALSE) {
            throw EReadError();
        }
        if (count == 0) break;
        total += count;
    }
    buffer.resize(total);
}

win32::FileHandle OpenForReading(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) ThrowOpenError(path, GetLastError());
    return win32::FileHandle(file);
}

}  // namespace

void ReadFrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer) {
    const std::wstring path = win32::Widen(windowsPath);
    const win32::FileHandle file = OpenForReading(path);
    const std::size_t size = FileSize(file.get(), path);
    ReadContents(file.get(), size, buffer);
}

}  // namespace floater::platform
