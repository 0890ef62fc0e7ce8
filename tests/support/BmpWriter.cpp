// Lays out BITMAPFILEHEADER, the info header, masks, colour table and pixels in file order.
#include "support/BmpWriter.h"

#include <algorithm>

namespace floater::testing {
namespace {

// Serialises a BmpFields into the bytes of a BMP file, taking the values as given without checking
// that they agree. WriteBmp builds everything after the file header first, because the file header
// stores the total size and the pixel offset, which are known only then. The remaining functions
// pad pixel rows beforehand or damage a finished file, working on their own copy.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kOs2HeaderSize = 64;
constexpr std::size_t kMasksInHeaderAt = 40;
constexpr std::uint8_t kFiller = 0xA5;

// Low byte first; higher bits are dropped, which put32 relies on for its lower half.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value);
    put16(out, value >> 16);
}

// Both mask writers ask this, so the masks land in exactly one place: inside a 52-byte header, but
// after a 40-byte one.
bool masksInHeader(const BmpFields& fields) {
    return fields.headerSize > kMasksInHeaderAt && fields.headerSize != kOs2HeaderSize;
}

// Width and height keep only their low 16 bits here, and compression and coloursUsed are not
// stored.
Bytes coreHeader(const BmpFields& fields) {
    Bytes header;
    put32(header, kCoreHeaderSize);
    put16(header, static_cast<std::uint32_t>(fields.width));
    put16(header, static_cast<std::uint32_t>(fields.height));
    put16(header, fields.planes);
    put16(header, fields.bitCount);
    return header;
}

// The 40 shared bytes, then the masks where the header holds them, then zeros up to the
// declared size; a size below 40 cuts the fields short.
Bytes windowsHeader(const BmpFields& fields) {
    Bytes header;
    put32(header, fields.headerSize);
    put32(header, static_cast<std::uint32_t>(fields.width));
    put32(header, static_cast<std::uint32_t>(fields.height));
    put16(header, fields.planes);
    put16(header, fields.bitCount);
    put32(header, fields.compression);
    put32(header, static_cast<std::uint32_t>(fields.pixels.size()));
    put32(header, 2835);  // 72 dpi
    put32(header, 2835);
    put32(header, fields.coloursUsed);
    put32(header, 0);
    if (masksInHeader(fields)) {
        for (const std::uint32_t mask : fields.masks) {
            put32(header, mask);
        }
    }
    // Cuts as well as pads: size 16 ends right after bitCount (4+4+4+2+2), while 124 with four
    // masks grows from 56 bytes.
    header.resize(fields.headerSize, 0);
    return header;
}

Bytes masksAfterHeader(const BmpFields& fields) {
    Bytes masks;
    if (!masksInHeader(fields)) {
        for (const std::uint32_t mask : fields.masks) {
            put32(masks, mask);
        }
    }
    return masks;
}

// Writes the whole palette whatever coloursUsed says; 0x123456 becomes 56 34 12, plus a zero
// outside core headers.
Bytes colourTable(const BmpFields& fields) {
    Bytes table;
    for (const std::uint32_t colour : fields.palette) {
        table.push_back(static_cast<std::uint8_t>(colour));
        table.push_back(static_cast<std::uint8_t>(colour >> 8));
        table.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (fields.headerSize != kCoreHeaderSize) {
            table.push_back(0);
        }
    }
    return table;
}

void append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

}  // namespace

Bytes WriteBmp(const BmpFields& fields) {
    Bytes body = fields.headerSize == kCoreHeaderSize ? coreHeader(fields) : windowsHeader(fields);
    append(body, masksAfterHeader(fields));
    append(body, colourTable(fields));
    body.resize(body.size() + fields.gapBeforePixels, kFiller);
    // Must be taken after the gap and before the pixels: a 40-byte header with two colours and no
    // gap gives 14+40+8 = 62.
    const auto pixelStart = static_cast<std::uint32_t>(kFileHeaderSize + body.size());
    append(body, fields.pixels);

    Bytes file{'B', 'M'};
    put32(file, static_cast<std::uint32_t>(kFileHeaderSize + body.size()));
    put32(file, 0);  // reserved
    // An override changes only this stored field; the pixels stay where they are.
    put32(file, fields.pixelOffset.value_or(pixelStart));
    append(file, body);
    return file;
}

Bytes PaddedRows(const std::vector<Bytes>& rows) {
    Bytes out;
    for (const Bytes& row : rows) {
        append(out, row);
        // The outer % 4 keeps aligned rows unpadded: 5 bytes gain 3, 8 gain none.
        out.resize(out.size() + (4 - row.size() % 4) % 4, 0);
    }
    return out;
}

// Never lengthens the file, and leaves the sizes stored in its headers as they were.
Bytes Truncated(Bytes file, std::size_t count) {
    file.resize(std::min(count, file.size()));
    return file;
}

Bytes Patched8(Bytes file, std::size_t offset, std::uint8_t value) {
    file.at(offset) = value;
    return file;
}

// Stores the value low byte first; at() throws if any of the four bytes lies past the end.
Bytes Patched32(Bytes file, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        file.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return file;
}

}  // namespace floater::testing
