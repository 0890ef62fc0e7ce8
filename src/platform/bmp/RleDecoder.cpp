// The two RLE forms share one command loop; they differ only in how a run becomes pixels
// and how many bytes an absolute run occupies.
//
// Commands: a non-zero count with a value is an encoded run; a zero count is an escape:
// 0 end of line, 1 end of bitmap, 2 delta (dx, dy), 3..255 an absolute run of that many
// pixels, padded to a 16-bit boundary.
#include "platform/bmp/RleDecoder.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace floater::platform::bmp::detail {
namespace {

enum Escape : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// Where the next pixel of the stream goes: x across the row, y in stream rows counted from
// the bottom. It may wander past the row end or the visible corner; only pixels inside the
// corner are written, and skipping costs nothing.
class RlePen {
  public:
    RlePen(const Canvas& canvas, std::int32_t width, std::int32_t rows)
        : canvas_(canvas), width_(width), rows_(rows) {}

    [[nodiscard]] bool pastLastRow() const { return y_ >= rows_; }
    [[nodiscard]] bool allRowsComplete() const {
        return pastLastRow() || (y_ == rows_ - 1 && x_ >= width_);
    }

    void endOfLine() {
        x_ = 0;
        ++y_;
    }

    void move(std::uint8_t dx, std::uint8_t dy) {
        x_ += dx;
        y_ += dy;
    }

    // Writes the visible ones of the next `count` pixels, pixel i coloured by colourOf(i).
    template <class ColourOf>
    void run(std::uint32_t count, ColourOf colourOf) {
        std::uint32_t* row = visibleRow();
        if (row != nullptr) {
            const std::int64_t end = std::min<std::int64_t>(x_ + count, canvas_.width);
            for (std::int64_t x = x_; x < end; ++x) {
                row[x] = colourOf(static_cast<std::uint32_t>(x - x_));
            }
        }
        x_ += count;
    }

  private:
    [[nodiscard]] std::uint32_t* visibleRow() const {
        const std::int64_t fromTop = rows_ - 1 - y_;
        if (fromTop < 0 || fromTop >= canvas_.height) {
            return nullptr;
        }
        return canvas_.row(static_cast<std::int32_t>(fromTop));
    }

    const Canvas& canvas_;
    std::int64_t width_;
    std::int64_t rows_;
    std::int64_t x_ = 0;  // grows by at most 255 per command, so it cannot overflow
    std::int64_t y_ = 0;
};

// One byte per pixel.
struct Rle8Codec {
    const Palette& palette;

    static std::uint32_t absoluteBytes(std::uint32_t count) { return (count + 1) & ~1U; }

    void encodedRun(RlePen& pen, std::uint32_t count, std::uint8_t index) const {
        const std::uint32_t colour = palette[index];
        pen.run(count, [colour](std::uint32_t) { return colour; });
    }

    void absoluteRun(RlePen& pen, std::uint32_t count, std::span<const std::uint8_t> bytes) const {
        pen.run(count, [&](std::uint32_t i) { return palette[bytes[i]]; });
    }
};

// Two pixels per byte, high nibble first; an encoded run alternates the byte's two colours.
struct Rle4Codec {
    const Palette& palette;

    static std::uint32_t absoluteBytes(std::uint32_t count) { return ((count + 1) / 2 + 1) & ~1U; }

    void encodedRun(RlePen& pen, std::uint32_t count, std::uint8_t pair) const {
        const std::uint32_t first = palette[pair >> 4];
        const std::uint32_t second = palette[pair & 0x0F];
        pen.run(count, [=](std::uint32_t i) { return (i & 1) == 0 ? first : second; });
    }

    void absoluteRun(RlePen& pen, std::uint32_t count, std::span<const std::uint8_t> bytes) const {
        pen.run(count, [&](std::uint32_t i) {
            const std::uint8_t pair = bytes[i >> 1];
            return palette[(i & 1) == 0 ? pair >> 4 : pair & 0x0F];
        });
    }
};

// A stream may stop without its end-of-bitmap mark once every row is done; earlier, the
// file has lost data.
void EndOfStream(const RlePen& pen) {
    if (!pen.allRowsComplete()) {
        throw EReadError();
    }
}

// Runs one escape command; false when it ends the picture (end of bitmap, or a stream that
// stops inside the command's operands).
template <class Codec>
bool RunEscape(ByteReader& in, RlePen& pen, const Codec& codec, std::uint8_t escape) {
    if (escape == kEndOfLine) {
        pen.endOfLine();
        return true;
    }
    if (escape == kEndOfBitmap) {
        return false;
    }
    const std::uint32_t operandBytes = escape == kDelta ? 2 : Codec::absoluteBytes(escape);
    if (!in.has(operandBytes)) {
        EndOfStream(pen);
        return false;
    }
    if (escape == kDelta) {
        const std::uint8_t dx = in.u8();
        pen.move(dx, in.u8());
    } else {
        codec.absoluteRun(pen, escape, in.take(operandBytes));
    }
    return true;
}

template <class Codec>
void DecodeRle(ByteReader& in, const Palette& palette, std::int32_t width, std::int32_t rows,
               const Canvas& canvas, const Codec& codec) {
    std::fill_n(canvas.pixels, static_cast<std::size_t>(canvas.width) * canvas.height, palette[0]);
    RlePen pen(canvas, width, rows);
    while (!pen.pastLastRow()) {
        const std::uint8_t* command = in.tryTake(2);
        if (command == nullptr) {
            EndOfStream(pen);
            return;
        }
        const std::uint8_t count = command[0];
        const std::uint8_t value = command[1];
        if (count != 0) {
            codec.encodedRun(pen, count, value);
        } else if (!RunEscape(in, pen, codec, value)) {
            return;
        }
    }
}

}  // namespace

void DecodeRle8(ByteReader& stream, const Palette& palette, std::int32_t width, std::int32_t rows,
                const Canvas& canvas) {
    DecodeRle(stream, palette, width, rows, canvas, Rle8Codec{palette});
}

void DecodeRle4(ByteReader& stream, const Palette& palette, std::int32_t width, std::int32_t rows,
                const Canvas& canvas) {
    DecodeRle(stream, palette, width, rows, canvas, Rle4Codec{palette});
}

}  // namespace floater::platform::bmp::detail
