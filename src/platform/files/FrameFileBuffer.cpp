// The part of a frame file that is the same on every system: which bytes of the file its
// buffer holds, and reading elsewhere when the reader asks for bytes it does not.
#include <algorithm>

#include "platform/files/FrameFile.h"

namespace floater::platform {

namespace {

constexpr std::size_t kFirstRead = std::size_t{256} << 10;

}  // namespace

void FrameFile::ReadFirstBytes() {
    ReadAt(0, static_cast<std::size_t>(std::min<std::uint64_t>(size_, kFirstRead)));
}

std::span<const std::uint8_t> FrameFile::Fetch(std::uint64_t offset, std::size_t length) {
    const std::uint64_t start = std::min(offset, size_);
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - start));
    if (start < windowStart_ || start + wanted > windowStart_ + windowSize_) {
        ReadAt(start, wanted);
    }
    const auto from = static_cast<std::size_t>(start - windowStart_);
    return {buffer_.data() + from, std::min(wanted, windowSize_ - from)};
}

void FrameFile::ReadAt(std::uint64_t offset, std::size_t length) {
    if (buffer_.size() < length) buffer_.resize(length);
    windowStart_ = offset;
    windowSize_ = ReadUpTo(offset, buffer_.data(), length);
}

}  // namespace floater::platform
