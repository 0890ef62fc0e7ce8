// Where the reader takes a file's bytes from: its length, and the bytes of any stretch of it.
//
// The reader asks only for what it decodes (the headers, the colour table, the rows that
// reach the visible corner, a run-length stream in bounded pieces), so a source backed by a
// file costs no more memory than those pieces, whatever the file's size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/NonCopyable.h"

namespace floater::platform::bmp {

class ByteSource : NonCopyable {
  public:
    ByteSource() = default;
    virtual ~ByteSource() = default;

    [[nodiscard]] virtual std::uint64_t Size() const = 0;
    // The `length` bytes from `offset` on; fewer where the file ends first (or turns out
    // shorter than Size(), when it shrank while open). Valid until the next call.
    virtual std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t length) = 0;
};

// A file held in memory.
class MemoryBytes final : public ByteSource {
  public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::uint64_t Size() const override { return bytes_.size(); }
    std::span<const std::uint8_t> Fetch(std::uint64_t offset, std::size_t length) override {
        const std::size_t start = static_cast<std::size_t>(std::min<std::uint64_t>(offset, Size()));
        return bytes_.subspan(start, std::min(length, bytes_.size() - start));
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace floater::platform::bmp
