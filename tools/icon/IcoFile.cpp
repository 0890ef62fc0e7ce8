/*
 * Packs square pictures into the bytes of one icon file: a header, a directory entry for each
 * picture, then the encoded images in the same order. EncodeIco encodes the images first, because
 * the directory in front of them has to state their lengths and offsets. Small pictures become
 * bitmaps with a mask and large ones PNGs. The same byte buffer builds both the bitmaps and the
 * file around them, and the result is returned in memory.
 */
#include "IcoFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace floater::icon {
namespace {

constexpr int kPngFrom = 256;  // this size and larger are stored as PNG
constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER

// Writes numbers lowest byte first whatever the machine's own order, and without the padding a
// struct could bring: U32(0x12345678) appends 78 56 34 12.
class Bytes {
  public:
    void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v & 0xFFU);
        U8(v >> 8U);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFFU);
        U16(v >> 16U);
    }
    void Append(std::span<const std::uint8_t> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so it is the last call on an object.
    [[nodiscard]] std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

std::uint32_t Dimension(const IconPicture& p) { return static_cast<std::uint32_t>(p.size); }

Rgba PixelAt(const IconPicture& p, int x, int y) {
    const auto size = static_cast<std::size_t>(p.size);
    // Rows lie top first without gaps: in a 16 px picture, x 3 and y 2 give index 35. Nothing
    // checks the range, so x and y must both be from 0 to size - 1.
    return p.pixels[static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)];
}

// BITMAPINFOHEADER of twice the height (the colours, then the mask), BGRA rows bottom-up,
// then the AND mask: one bit a pixel, set where it is see-through, rows padded to 32 bits.
std::vector<std::uint8_t> EncodeDib(const IconPicture& p) {
    const std::uint32_t size = Dimension(p);
    // Rounds up to whole 32-bit words: 16 px needs 4 bytes, and 48 px needs 8 although its bits
    // fill only 6.
    const std::uint32_t maskStride = (size + 31) / 32 * 4;
    Bytes out;
    out.U32(kInfoHeaderSize);
    out.U32(size);
    out.U32(2 * size);
    out.U16(1);   // planes
    out.U16(32);  // bits a pixel
    out.U32(0);   // BI_RGB
    // Colours and mask without the header: 1024 + 64 = 1088 for 16 px.
    out.U32(size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i) out.U32(0);  // resolution and colour counts
    for (int y = p.size - 1; y >= 0; --y) {
        for (int x = 0; x < p.size; ++x) {
            const Rgba c = PixelAt(p, x, y);
            out.U8(c.b);
            out.U8(c.g);
            out.U8(c.r);
            out.U8(c.a);
        }
    }
    // Bottom-up like the colours, so that each mask row falls on its own pixels.
    for (int y = p.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < p.size; ++x) {
            // Only an alpha of exactly 0 sets the bit; a half-transparent edge pixel stays
            // unmasked and relies on its alpha byte.
            if (PixelAt(p, x, y).a != 0) continue;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
        }
        out.Append(row);
    }
    return out.Take();
}

std::vector<std::uint8_t> EncodePng(const IconPicture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Dimension(p);
    image.height = Dimension(p);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    const void* pixels = p.pixels.data();
    // The first call only measures. The second takes length as the room available and leaves the
    // bytes written in it, hence the resize. A row stride of 0 means packed rows.
    if (png_image_write_get_memory_size(image, length, 0, pixels, 0, nullptr) != 0) {
        std::vector<std::uint8_t> png(length);
        if (png_image_write_to_memory(&image, png.data(), &length, 0, pixels, 0, nullptr) != 0) {
            png.resize(length);
            return png;
        }
    }
    throw std::runtime_error(std::string("cannot write the PNG: ") + image.message);
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(std::span<const IconPicture> pictures) {
    std::vector<std::vector<std::uint8_t>> images;
    images.reserve(pictures.size());
    for (const IconPicture& p : pictures) {
        images.push_back(p.size >= kPngFrom ? EncodePng(p) : EncodeDib(p));
    }
    Bytes out;
    out.U16(0);  // reserved
    out.U16(1);  // an icon, not a cursor
    out.U16(static_cast<std::uint32_t>(pictures.size()));
    // Images start right after the directory: at 6 + 4 * 16 = 70 for four pictures.
    auto offset = static_cast<std::uint32_t>(kIconDirSize + kIconDirEntrySize * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::uint32_t side = Dimension(pictures[i]) % 256;  // 256 is written as 0
        out.U8(side);
        out.U8(side);
        out.U8(0);   // not a palette
        out.U8(0);   // reserved
        out.U16(1);  // planes
        out.U16(32);
        out.U32(static_cast<std::uint32_t>(images[i].size()));
        out.U32(offset);
        // Holds only while the images are appended below in this order with nothing between them.
        // A 16 px bitmap of 40 + 1088 bytes at 70 puts the next image at 1198.
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.Append(image);
    return out.Take();
}

}  // namespace floater::icon
