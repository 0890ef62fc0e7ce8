// Opens one frame file on Windows: the path as it stands ("gif\7.bmp"), relative to the
// current directory, for reading with other readers allowed and writers denied. An ordinary
// frame is read whole at the opening; a larger file only where the reader asks.
#include "platform/files/FrameFile.h"

#include <algorithm>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

namespace floater::platform {

namespace {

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

HANDLE HandleOf(const SystemFile& file) { return reinterpret_cast<HANDLE>(file.get()); }

// A folder cannot be opened this way: the system refuses it with its own error.
SystemFile OpenForReading(const std::wstring& path) {
    SystemFile file(reinterpret_cast<std::intptr_t>(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
    if (!file) ThrowOpenError(path, GetLastError());
    return file;
}

std::uint64_t FileSize(const SystemFile& file, const std::wstring& path) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(HandleOf(file), &size) == FALSE) ThrowOpenError(path, GetLastError());
    return static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart, 0));
}

}  // namespace

void CloseSystemFile::operator()(std::intptr_t file) const noexcept {
    CloseHandle(reinterpret_cast<HANDLE>(file));
}

FrameFile::FrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer)
    : buffer_(buffer) {
    const std::wstring path = win32::Widen(windowsPath);
    file_ = OpenForReading(path);
    size_ = FileSize(file_, path);
    ReadFirstBytes();
}

std::size_t FrameFile::ReadUpTo(std::uint64_t offset, std::uint8_t* into,
                                std::size_t length) const {
    std::size_t total = 0;
    while (total < length) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + total;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFU);
        at.OffsetHigh = static_cast<DWORD>(position >> 32U);
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(length - total, 1U << 30U));
        DWORD count = 0;
        if (ReadFile(HandleOf(file_), into + total, wanted, &count, &at) == FALSE) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            throw EReadError();
        }
        if (count == 0) break;
        total += count;
    }
    return total;
}

}  // namespace floater::platform
