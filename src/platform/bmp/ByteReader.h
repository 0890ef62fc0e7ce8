// A cursor over the bytes of a bitmap file that reads little-endian fields in file order.
//
// Every read checks the bytes left before touching them, so no caller can index past the end
// of the file. Running out is a read error: the file promised more than it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/Exceptions.h"

namespace floater::platform::bmp::detail {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t position() const { return position_; }
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - position_; }
    [[nodiscard]] bool has(std::uint64_t count) const { return count <= remaining(); }

    std::uint8_t u8() {
        require(1);
        return bytes_[position_++];
    }

    std::uint16_t u16() {
        require(2);
        const auto value =
            static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return value;
    }

    std::uint32_t u32() {
        require(4);
        const std::uint32_t value = bytes_[position_] | bytes_[position_ + 1] << 8 |
                                    bytes_[position_ + 2] << 16 |
                                    static_cast<std::uint32_t>(bytes_[position_ + 3]) << 24;
        position_ += 4;
        return value;
    }

    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next `count` bytes, consumed; the span stays valid as long as the file bytes do.
    std::span<const std::uint8_t> take(std::uint64_t count) {
        require(count);
        const auto taken = bytes_.subspan(position_, static_cast<std::size_t>(count));
        position_ += taken.size();
        return taken;
    }

    void skip(std::uint64_t count) {
        require(count);
        position_ += static_cast<std::size_t>(count);
    }

  private:
    void require(std::uint64_t count) const {
        if (!has(count)) {
            throw EReadError();
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace floater::platform::bmp::detail
