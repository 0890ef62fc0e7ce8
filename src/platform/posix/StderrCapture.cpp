/*
 * Points fd 2 at a file in memory, then puts it back and reads what was written; a set saved_
 * marks a capture under way.
 */
#include "platform/posix/StderrCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace floater::platform::posix {

StderrCapture::StderrCapture() {
    UniqueFd saved(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    UniqueFd file(memfd_create("stderr", MFD_CLOEXEC));
    if (!saved || !file || dup2(file.get(), STDERR_FILENO) < 0) return;
    // Kept only once dup2 has worked, so after a failed setup nothing later touches fd 2.
    saved_ = std::move(saved);
    file_ = std::move(file);
}

StderrCapture::~StderrCapture() {
    if (saved_) dup2(saved_.get(), STDERR_FILENO);
}

std::string StderrCapture::Release() {
    if (!saved_) return {};
    dup2(saved_.get(), STDERR_FILENO);
    saved_.reset();
    std::string written;
    std::array<char, 256> chunk{};
    off_t offset = 0;
    for (;;) {
        // Writing through fd 2 moved the position file_ shares with it, so the read gives its own
        // offset.
        const ssize_t count = pread(file_.get(), chunk.data(), chunk.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written.append(chunk.data(), static_cast<std::size_t>(count));
        offset += count;
    }
    return written;
}

}  // namespace floater::platform::posix
