// Opens frame files named the way the program names them: Windows-style relative paths such
// as "gif\\7.bmp", looked up on a case-sensitive file system, and reads them where the BMP
// reader asks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/UniqueHandle.h"
#include "platform/bmp/ByteSource.h"

namespace floater::platform {

// An open file as its system knows it: a descriptor on POSIX, a HANDLE on Windows (whose
// INVALID_HANDLE_VALUE is -1 too). Each system's FrameFile.cpp closes it.
struct CloseSystemFile {
    void operator()(std::intptr_t file) const noexcept;
};
using SystemFile = UniqueHandle<std::intptr_t, CloseSystemFile, -1>;
static_assert(kMoveOnly<SystemFile>);

class FrameFile final : public bmp::ByteSource {
  public:
    // Opens `windowsPath`, relative to the current directory at the time of the call, and
    // reads its first bytes (a whole ordinary frame) into `buffer`. The buffer holds what
    // Fetch returns; its storage is reused, so reading frames of similar size allocates
    // nothing, and it never grows past the largest piece asked for.
    //
    // Backslashes separate directories. A path component missing under its exact name
    // matches a directory entry that differs from it only in ASCII letter case.
    //
    // Throws EFOpenError `Cannot open file "<absolute path>". <reason>` when the file cannot
    // be opened or is not a regular file, and EReadError when reading it fails.
    FrameFile(const std::string& windowsPath, std::vector<std::uint8_t>& buffer);

    [[nodiscard]] std::uint64_t Size() const override { return size_; }
    // Served from the bytes already read where they cover the stretch, else read there
    // with one positioned read. Throws EReadError when reading fails.
    std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t length) override;

  private:
    // Reads the first bytes at the opening: a whole 200 x 200 frame in any form, and the
    // headers of any file.
    void ReadFirstBytes();
    void ReadAt(std::uint64_t offset, std::size_t length);
    // Reads at most `length` bytes from `offset` into `into`: a file that shrinks meanwhile
    // gives what was there, one that grows is read only up to the size it had. Each system
    // has its own (posix/FrameFile.cpp, win32/FrameFile.cpp); the rest is FrameFileBuffer.cpp.
    std::size_t ReadUpTo(std::uint64_t offset, std::uint8_t* into, std::size_t length) const;

    SystemFile file_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t>& buffer_;
    std::uint64_t windowStart_ = 0;  // the file offset of buffer_[0]
    std::size_t windowSize_ = 0;     // how many bytes from there buffer_ holds
};

}  // namespace floater::platform
