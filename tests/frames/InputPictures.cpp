/*
 * Produces picture files for tests and measures a finished GIF. GIFs, ordinary PNGs and interlaced
 * PNGs go through giflib and libpng, while animated and 16-bit PNGs are assembled as chunks in one
 * byte vector and written in a single step. The byte helpers stack up: big-endian integers feed
 * the header builders, these and the deflated rows go into checksummed chunks, and the chunks
 * follow the signature. A GIF without colours takes a detour, being written and closed first and
 * then edited on disk. Failures reported by the libraries are turned into std::runtime_error.
 */
#include "InputPictures.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace floater::testing {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Appends v most significant byte first, the order PNG uses: 0x00000102 becomes 0, 0, 1, 2.
void Put32(Bytes& out, std::uint32_t v) {
    // The shift must be signed, since the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Keeps only the low 16 bits of v, high byte first; anything above them is dropped.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, but the CRC covers type and data, so the two are joined before
// the checksum is taken. Empty data is valid: IEND gets length 0 and the CRC of its four letters.
void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The buffer starts at zlib's worst case for this input, and compress then overwrites size with
// the length really used. Without the final resize the chunk would carry unused bytes after the
// stream.
Bytes Deflated(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) {
        throw std::runtime_error("WriteApng: compress failed");
    }
    out.resize(size);
    return out;
}

// The picture's rows, each after filter byte 0, deflated.
Bytes CompressedRows(const Picture8& p) {
    Bytes raw;
    for (const Rgba8& c : p.pixels) {
        // A stored row is one filter byte plus four bytes a pixel, so a multiple of that length
        // marks a row's start. With width 2 a row takes 9 bytes, and the zero goes in at sizes 0
        // and 9.
        if (raw.size() % (1 + static_cast<std::size_t>(p.width) * 4) == 0) raw.push_back(0);
        for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) raw.push_back(channel);
    }
    return Deflated(raw);
}

// Thirteen bytes: two 32-bit sizes and five single-byte fields. Only the depth varies, 8 for
// animations and 16 for deep pictures, and the rows that follow must be packed to match it.
Bytes PngHeader(int width, int height, std::uint8_t depth) {
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // RGBA, deflate, no filter set, no interlace
    for (std::uint8_t field :
         {depth, std::uint8_t{6}, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}}) {
        header.push_back(field);
    }
    return header;
}

// The field order is fixed by the format and adds up to 26 bytes. Width and height are those of
// the frame's own picture, which may be smaller than the canvas; x and y place it there.
Bytes FrameControl(std::uint32_t sequence, const ApngFrame& f) {
    Bytes d;
    Put32(d, sequence);
    Put32(d, static_cast<std::uint32_t>(f.picture.width));
    Put32(d, static_cast<std::uint32_t>(f.picture.height));
    Put32(d, static_cast<std::uint32_t>(f.x));
    Put32(d, static_cast<std::uint32_t>(f.y));
    Put16(d, static_cast<std::uint32_t>(f.delayNumerator));
    Put16(d, static_cast<std::uint32_t>(f.delayDenominator));
    d.push_back(static_cast<std::uint8_t>(f.dispose));
    d.push_back(static_cast<std::uint8_t>(f.blend));
    return d;
}

// The order rows are stored in: top to bottom, or in the four passes of interlacing.
std::vector<int> StoredRowOrder(const GifFrame& f) {
    std::vector<int> rows;
    if (!f.interlaced) {
        for (int y = 0; y < f.height; ++y) rows.push_back(y);
        return rows;
    }
    // Each pass begins at its start and advances by its step. For height 10 the passes give 0 8,
    // then 4, then 2 6, then 1 3 5 7 9, so each row appears exactly once. Passes that start beyond
    // a short picture add nothing.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < f.height; y += steps[pass]) rows.push_back(y);
    }
    return rows;
}

// Reads the error code from gif itself, so it has to run while the handle is still open. The text
// in what tells which step failed.
void CheckGif(int status, GifFileType* gif, const char* what) {
    if (status != GIF_OK)
        throw std::runtime_error(std::string("WriteGif: ") + what + ": " +
                                 GifErrorString(gif->Error));
}

// giflib writes no GIF without colours: the table is taken out afterwards.
void DropGlobalColourTable(const std::filesystem::path& path) {
    Bytes bytes = ReadBytes(path);
    // The low three bits n of the flags byte mean 2^(n+1) colours of three bytes. The 256 colours
    // WriteGif stores give n = 7 and 3 << 8 = 768 bytes.
    const std::size_t size = 3U << ((bytes.at(10) & 7) + 1);
    // The top bit announces the table. It has to be cleared together with the erase, or readers
    // would take the first blocks for colours.
    bytes[10] = static_cast<std::uint8_t>(bytes[10] & 0x7F);
    // The table begins after the 6-byte signature and the 7-byte screen descriptor.
    bytes.erase(bytes.begin() + 13, bytes.begin() + 13 + static_cast<std::ptrdiff_t>(size));
    WriteBytes(path, bytes);
}

}  // namespace

Picture8::Picture8(int w, int h, Rgba8 colour)
    : width(w),
      height(h),
      pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), colour) {}

// Row-major lookup without a range check: with width 10, (3, 2) is pixel 23. An x beyond the width
// would land in a later row, so callers keep both coordinates inside the picture.
Rgba8& Picture8::at(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

// The rectangle must lie inside the picture, as nothing is clipped. A width or height of zero
// paints nothing.
void Picture8::fill(int x, int y, int w, int h, Rgba8 colour) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) at(column, row) = colour;
    }
}

void WriteGif(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb8>& palette, const std::vector<GifFrame>& frames,
              const GifOddities& oddities) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) throw std::runtime_error("WriteGif: " + std::string(GifErrorString(error)));
    // giflib wants a colour count that is a power of two, so the palette is padded to 256 with
    // black. More than 256 palette entries would write past this vector.
    std::vector<GifColorType> colours(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Graphics control blocks belong to GIF89a, and the version goes out with the screen
    // descriptor, so it is chosen before that call.
    EGifSetGifVersion(gif, true);
    try {
        CheckGif(EGifPutScreenDesc(gif, width, height, 8, 0, map), gif, "screen");
        // The frame is a copy because EGifPutLine takes a pointer to non-const pixels.
        for (GifFrame f : frames) {
            // A leader followed directly by the trailer leaves a comment with no data, just its
            // terminating zero.
            if (oddities.emptyComment) {
                CheckGif(EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE), gif, "comment");
                CheckGif(EGifPutExtensionTrailer(gif), gif, "comment");
            }
            // The control block applies to the image that follows it, so it is written before the
            // descriptor.
            GraphicsControlBlock control{f.disposal, false, f.delayCs, f.transparent};
            GifByteType extension[4];
            const auto size = EGifGCBToExtension(&control, extension);
            CheckGif(
                EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension),
                gif, "control");
            // The null map means no local table, so the frame relies on the global one; removing
            // that later leaves the file with no colours at all.
            CheckGif(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr),
                     gif, "image");
            // The interlaced flag only marks the image. giflib stores lines in the order it
            // receives them, so they must arrive already in pass order.
            for (int y : StoredRowOrder(f)) {
                CheckGif(
                    EGifPutLine(gif, f.indices.data() + static_cast<std::ptrdiff_t>(y) * f.width,
                                f.width),
                    gif, "line");
            }
        }
    } catch (...) {
        // Both the map and the handle are released before the first error travels on; the result
        // of this close is ignored so that it cannot replace that error.
        GifFreeMapObject(map);
        EGifCloseFile(gif, &error);
        throw;
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("WriteGif: close");
    // Works on the file by path, so it has to wait until giflib has closed it.
    if (oddities.noColourTable) DropGlobalColourTable(path);
}

void WritePng(const std::filesystem::path& path, const Picture8& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that rows are packed, which holds for four-byte pixels in one
    // vector. Zero as the result means failure, with the reason left in image.message.
    if (png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("WritePng: " + std::string(image.message));
    }
}

void WriteInterlacedPng(const std::filesystem::path& path, const Picture8& picture) {
    Bytes raw;
    for (const Rgba8& c : picture.pixels) {
        for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) raw.push_back(channel);
    }
    // Made before setjmp: libpng's errors come back by longjmp, past no destructor.
    std::vector<png_bytep> rows;
    rows.reserve(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // The pointers lead into raw, which must neither grow nor go away until the image is
        // written.
        rows.push_back(raw.data() + static_cast<std::size_t>(y) * picture.width * 4);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in the libpng calls below returns here with a nonzero value; the struct and the
    // file are then released before throwing.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("WriteInterlacedPng: libpng failed");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Given all rows at once, libpng makes the seven passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteApng(const std::filesystem::path& path, int width, int height,
               const std::vector<ApngFrame>& frames, const Picture8* hiddenDefault,
               const ApngControl& control) {
    Bytes out(kPngSignature.begin(), kPngSignature.end());
    PutChunk(out, "IHDR", PngHeader(width, height, 8));
    Bytes animation;
    Put32(animation, static_cast<std::uint32_t>(control.countedFrames < 0 ? frames.size()
                                                                          : control.countedFrames));
    Put32(animation, 0);  // loops for ever
    // Zero chunks leaves the file without acTL, and more than one repeats the same contents.
    const auto putAnimation = [&] {
        for (int i = 0; i < control.chunks; ++i) PutChunk(out, "acTL", animation);
    };
    if (!control.afterImageData) putAnimation();
    if (hiddenDefault != nullptr) PutChunk(out, "IDAT", CompressedRows(*hiddenDefault));
    if (control.afterImageData) putAnimation();
    std::uint32_t sequence = 0;
    // fcTL and fdAT chunks draw from one counter. Skipping 2 yields 0, 1, 3, 4; the default -1
    // matches no number.
    const auto next = [&] {
        if (static_cast<int>(sequence) == control.sequenceSkippedAt) ++sequence;
        return sequence++;
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        PutChunk(out, "fcTL", FrameControl(next(), frames[i]));
        // A first frame that is also the default image is stored as IDAT, which carries no
        // sequence number. Two frames thus use fcTL 0, fcTL 1 and fdAT 2; with a hidden default
        // they use 0 to 3.
        if (i == 0 && hiddenDefault == nullptr) {
            PutChunk(out, "IDAT", CompressedRows(frames[i].picture));
            continue;
        }
        Bytes data;
        // fdAT is a sequence number followed by what an IDAT would hold, so the number goes in
        // before the rows.
        Put32(data, next());
        const Bytes rows = CompressedRows(frames[i].picture);
        data.insert(data.end(), rows.begin(), rows.end());
        PutChunk(out, "fdAT", data);
    }
    PutChunk(out, "IEND", {});
    WriteBytes(path, out);
}

void WriteDeepPng(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint16_t>& rgba) {
    Bytes raw;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Here the index counts samples, four to a pixel, so with width 64 a filter byte precedes
        // samples 0, 256, 512 and so on. The height in the header comes from the caller and must
        // agree with the number of samples.
        if (i % (static_cast<std::size_t>(width) * 4) == 0) raw.push_back(0);
        Put16(raw, rgba[i]);
    }
    Bytes out(kPngSignature.begin(), kPngSignature.end());
    PutChunk(out, "IHDR", PngHeader(width, height, 16));
    PutChunk(out, "IDAT", Deflated(raw));
    PutChunk(out, "IEND", {});
    WriteBytes(path, out);
}

// Stream buffer iterators take the bytes as they are, where formatted reading would skip
// whitespace. An empty file gives an empty vector; one that cannot be opened throws.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. A failed open leaves the stream in a failed state, so the check
// after the write catches that too.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// Walks the blocks without decoding pixels. Reads go through at(), so a file that stops early
// throws std::out_of_range.
std::size_t GifFrameEnd(const std::filesystem::path& path, int frame) {
    const Bytes gif = ReadBytes(path);
    const auto tableSize = [&](std::size_t flags) {
        return (gif.at(flags) & 0x80) != 0 ? 3U << ((gif.at(flags) & 7) + 1) : 0U;
    };
    // Starts on a length byte and hops from one sub-block to the next until a zero length,
    // returning the offset after it. For 2, a, b, 0 at offset 100 it moves to 103 and returns 104.
    const auto skipBlocks = [&](std::size_t at) {
        while (gif.at(at) != 0) at += 1 + gif.at(at);
        return at + 1;
    };
    std::size_t at = 13 + tableSize(10);
    for (int frames = 0; gif.at(at) != 0x3B;) {
        if (gif.at(at) == 0x21) {
            // Skips the introducer and the label; the sub-blocks start right after them.
            at = skipBlocks(at + 2);
            continue;
        }
        // The descriptor takes 10 bytes with its flags in the last, hence at + 9.
        at = skipBlocks(at + 10 + tableSize(at + 9) + 1);  // descriptor, table, code size
        if (++frames == frame) return at;
    }
    return at;
}

}  // namespace floater::testing
