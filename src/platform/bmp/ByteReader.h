// A cursor over a stretch of a bitmap file that reads little-endian fields in file order.
//
// It sees the file through a window of at most kWindow bytes, fetched from the source as the
// cursor moves on, so a long run-length stream is read in bounded pieces. Every read checks
// the bytes left before touching them; running out is a read error: the file promised more
// than it holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/Exceptions.h"
#include "platform/bmp/ByteSource.h"

namespace floater::platform::bmp::detail {

class ByteReader {
  public:
    static constexpr std::size_t kWindow = std::size_t{64} << 10;

    // Reads from `start` up to the end of the file (nothing when `start` lies past it).
    ByteReader(ByteSource& source, std::uint64_t start)
        : source_(source), end_(source.Size()), windowStart_(std::min(start, end_)) {}

    [[nodiscard]] std::uint64_t position() const {
        return windowStart_ + static_cast<std::uint64_t>(at_ - window_.data());
    }
    [[nodiscard]] std::uint64_t remaining() const { return end_ - position(); }
    [[nodiscard]] bool has(std::uint64_t count) const {
        return inWindow() >= count || count <= remaining();
    }

    std::uint8_t u8() { return *next(1); }

    std::uint16_t u16() {
        const std::uint8_t* b = next(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }

    std::uint32_t u32() {
        const std::uint8_t* b = next(4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }

    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next `count` bytes (at most kWindow), consumed; valid until the next read.
    std::span<const std::uint8_t> take(std::size_t count) { return {next(count), count}; }

    // The next `count` bytes, consumed, or nullptr (and nothing consumed) where the file has
    // fewer left: one check where a stream may end at any command.
    const std::uint8_t* tryTake(std::size_t count) {
        if (inWindow() >= count) {
            const std::uint8_t* bytes = at_;
            at_ += count;
            return bytes;
        }
        return has(count) ? next(count) : nullptr;
    }

    void skip(std::uint64_t count) {
        require(count);
        const std::uint64_t target = position() + count;
        if (target <= windowStart_ + window_.size()) {
            at_ = window_.data() + (target - windowStart_);
        } else {
            window_ = {};
            windowStart_ = target;
            at_ = nullptr;
        }
    }

  private:
    void require(std::uint64_t count) const {
        if (!has(count)) {
            throw EReadError();
        }
    }

    // The window never reaches past the end of the file, so bytes in it are bytes there.
    [[nodiscard]] std::size_t inWindow() const {
        return static_cast<std::size_t>(window_.data() + window_.size() - at_);
    }

    const std::uint8_t* next(std::size_t count) {
        if (inWindow() < count) {
            refill(count);
        }
        const std::uint8_t* bytes = at_;
        at_ += count;
        return bytes;
    }

    // A source that gives fewer bytes than its size promised has shrunk since it was opened.
    void refill(std::size_t count) {
        require(count);
        const std::uint64_t from = position();
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(end_ - from, kWindow));
        window_ = source_.Fetch(from, std::max(count, length));
        windowStart_ = from;
        at_ = window_.data();
        if (window_.size() < count) {
            throw EReadError();
        }
    }

    ByteSource& source_;
    std::uint64_t end_;
    std::uint64_t windowStart_;             // the file offset of window_[0]
    std::span<const std::uint8_t> window_;  // bytes of the file from windowStart_ on
    const std::uint8_t* at_ = nullptr;      // the cursor, inside window_ or at its end
};

}  // namespace floater::platform::bmp::detail
