/*
 * Makes the input files by pairing each table entry with a function that writes it, and runs that
 * function only when the file is not in the folder yet. GIFs go through giflib a row at a time
 * from a GifPlan, PNGs and APNGs are put together chunk by chunk around zlib streams of blank
 * rows, and JPEGs come from stb_image_write. The writers throw when a GIF or JPEG cannot be
 * written. A file takes its final name only after its writer has returned, so a run that stops
 * midway leaves no half-written input to be reused.
 */
#include "FramesInputs.h"

#include <gif_lib.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "frames/InputPictures.h"

namespace floater::bench {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Gives frame `frame`'s row `y` into `row`.
using RowSource = std::function<void(int frame, int y, std::vector<GifPixelType>& row)>;

// Makers() fills this by position, so the order of the fields matters. A plan that stops after
// `rows` has no transparent colour; a trailing 0 makes palette index 0 see-through.
struct GifPlan {
    int screenWidth = 0, screenHeight = 0;
    int frameWidth = 0, frameHeight = 0;  // every frame at the top-left
    int frames = 0;
    int disposal = DISPOSE_DO_NOT;
    RowSource rows;
    int transparent = NO_TRANSPARENT_COLOR;
};

void Check(int status, const char* what) {
    if (status != GIF_OK) throw std::runtime_error(std::string("writing a GIF: ") + what);
}

// Frame by frame and row by row, so that no frame is ever whole in memory.
void WriteGifPlan(const fs::path& path, const GifPlan& plan) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) throw std::runtime_error("cannot write " + path.string());
    // The values wrap at a byte: entry 40 is (280 - 256 = 24, 215, 120). Green alone differs for
    // every index, so no two entries share a colour.
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i * 7),
                                                static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>(i * 3)};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Must come before the screen descriptor, which writes the version into the header; the
    // control extensions below belong to GIF89.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, plan.screenWidth, plan.screenHeight, 8, 0, map), "screen");
    // One row is the only pixel buffer, 46340 bytes for the widest plan. It is reused, so a
    // RowSource has to set every element.
    std::vector<GifPixelType> row(static_cast<std::size_t>(plan.frameWidth));
    for (int f = 0; f < plan.frames; ++f) {
        // Applies to the image that follows, so it is written before the image descriptor. The
        // delay of 4 is in hundredths of a second, 40 ms a frame.
        const GraphicsControlBlock control{plan.disposal, false, 4, plan.transparent};
        GifByteType extension[4];
        const auto size = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension),
              "control");
        Check(EGifPutImageDesc(gif, 0, 0, plan.frameWidth, plan.frameHeight, false, nullptr),
              "image");
        for (int y = 0; y < plan.frameHeight; ++y) {
            plan.rows(f, y, row);
            Check(EGifPutLine(gif, row.data(), plan.frameWidth), "line");
        }
    }
    // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
    // free.
    GifFreeMapObject(map);
    Check(EGifCloseFile(gif, &error), "close");
}

// A figure that moves: diagonal bands, shifted each frame, in runs of 64 pixels.
void MovingBands(int frame, int y, std::vector<GifPixelType>& row) {
    for (std::size_t x = 0; x < row.size(); ++x) {
        // In row 0 band 1 starts at x = 64 in frame 0 and at x = 40 in frame 1, so the bands move
        // left by 24 pixels a frame. The largest sum in the plans here, 3999 + 3999 + 24 * 99 =
        // 10374, gives band 162, so the indices do not wrap.
        row[x] = static_cast<GifPixelType>((static_cast<int>(x) + y + 24 * frame) / 64 % 256);
    }
}

// MovingBands with every fourth band see-through (index 0), so that each frame keeps a part
// of the one before.
void SeeThroughBands(int frame, int y, std::vector<GifPixelType>& row) {
    MovingBands(frame, y, row);
    for (GifPixelType& p : row) {
        // Bands 4, 8, 12 and so on join band 0. They are see-through only if the plan names 0 as
        // its transparent colour.
        if (p % 4 == 0) p = 0;
    }
}

// Starting at 1 keeps index 0 unused: a plan with transparent colour 0 declares it, yet no pixel
// has it.
void SolidRows(int frame, int, std::vector<GifPixelType>& row) {
    std::fill(row.begin(), row.end(), static_cast<GifPixelType>(frame + 1));
}

// A PNG chunk is length, type, data, CRC. The length counts the data alone but the CRC covers type
// and data, hence the joined copy; an empty IEND takes 12 bytes.
void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// Rows of `side` transparent grey-alpha pixels, deflated a row at a time.
Bytes CompressedBlankRows(std::uint32_t side) {
    z_stream z{};
    deflateInit(&z, 9);
    // One filter byte (0, no filter) and two bytes a pixel: 16385 bytes for a side of 8192. Every
    // row is the same, so this one is fed again and again.
    const Bytes row(1 + 2 * static_cast<std::size_t>(side), 0);
    Bytes out;
    Bytes buffer(1 << 16);
    for (std::uint32_t y = 0; y < side; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        // Finishing only at the last row makes all the rows one zlib stream.
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room; by then the row is used up and, on the last one, the stream is complete.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.insert(out.end(), buffer.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

Bytes Big32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t v : values) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return out;
}

// An APNG of side x side, grey with alpha, whose frames are frameSide x frameSide at its
// top-left; the second goes back to what was before it.
void WriteBlankApng(const fs::path& path, std::uint32_t side, std::uint32_t frameSide, int frames) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header = Big32({side, side});
    // Bit depth 8 and colour type 4, grey with alpha, must agree with the two bytes a pixel in
    // CompressedBlankRows.
    for (std::uint8_t field : {8, 4, 0, 0, 0}) header.push_back(field);
    PutChunk(out, "IHDR", header);
    PutChunk(out, "acTL", Big32({static_cast<std::uint32_t>(frames), 0}));
    const Bytes rows = CompressedBlankRows(frameSide);
    // fcTL and fdAT chunks share one count, and IDAT has no number. Three frames give fcTL 0,
    // IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (int f = 0; f < frames; ++f) {
        Bytes control = Big32({sequence++, frameSide, frameSide, 0, 0});
        // A delay of 1/10 s as two 16-bit numbers, then the disposal (2, back to the previous
        // picture, for the second frame) and the blend mode, 0 for overwriting.
        for (std::uint8_t field : {0, 1, 0, 10, f == 1 ? 2 : 0, 0}) control.push_back(field);
        PutChunk(out, "fcTL", control);
        if (f == 0) {
            PutChunk(out, "IDAT", rows);
            continue;
        }
        // An fdAT is its sequence number followed by what an IDAT would hold, so the same
        // compressed rows serve every frame.
        Bytes data = Big32({sequence++});
        data.insert(data.end(), rows.begin(), rows.end());
        PutChunk(out, "fdAT", data);
    }
    PutChunk(out, "IEND", {});
    testing::WriteBytes(path, out);
}

// A still PNG of side x side, grey with alpha, all transparent.
void WriteBlankPng(const fs::path& path, std::uint32_t side) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header = Big32({side, side});
    for (std::uint8_t field : {8, 4, 0, 0, 0}) header.push_back(field);
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", CompressedBlankRows(side));
    PutChunk(out, "IEND", {});
    testing::WriteBytes(path, out);
}

// A flat grey JPEG of side x side, as stb_image_write makes them.
void WriteGreyJpeg(const fs::path& path, int side) {
    // Unlike the GIF rows, the whole picture is in memory here: 64 MiB for a side of 8192.
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(side) * side, 128);
    if (stbi_write_jpg(path.c_str(), side, side, 1, grey.data(), 90) == 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

struct Maker {
    FramesInput input;
    std::function<void(const fs::path&)> write;
};

// The order is that of the table. The benchmark's main looks up the two large and the two
// see-through GIFs by file name for its ratios, so those names must match there.
std::vector<Maker> Makers() {
    const auto gif = [](GifPlan plan) {
        // The plan is captured by value, as the returned function outlives the call.
        return [plan](const fs::path& path) { WriteGifPlan(path, plan); };
    };
    return {
        {{"4000×4000 GIF, 20 full frames", "large-20.gif"},
         gif({4000, 4000, 4000, 4000, 20, DISPOSE_DO_NOT, MovingBands})},
        {{"4000×4000 GIF, 100 full frames", "large-100.gif"},
         gif({4000, 4000, 4000, 4000, 100, DISPOSE_DO_NOT, MovingBands})},
        {{"4000×4000 GIF, 20 full frames, a quarter of each see-through", "see-through-20.gif"},
         gif({4000, 4000, 4000, 4000, 20, DISPOSE_DO_NOT, SeeThroughBands, 0})},
        {{"4000×4000 GIF, 100 full frames, a quarter of each see-through", "see-through-100.gif"},
         gif({4000, 4000, 4000, 4000, 100, DISPOSE_DO_NOT, SeeThroughBands, 0})},
        {{"4000×4000 GIF, 100 full frames, each going back to the one before", "previous-100.gif"},
         gif({4000, 4000, 4000, 4000, 100, DISPOSE_PREVIOUS, MovingBands})},
        {{"GIF claiming a 16384×16384 screen, three 1×1 frames", "screen-16384.gif"},
         gif({16384, 16384, 1, 1, 3, DISPOSE_DO_NOT, SolidRows})},
        {{"GIF of a 1×1 screen holding a 46340×46340 frame", "frame-46340.gif"},
         gif({1, 1, 46340, 46340, 1, DISPOSE_DO_NOT, SolidRows})},
        {{"GIF of 4096×4096, 30 solid frames with a transparent colour (the largest screen in "
          "one band, every frame decoded)",
          "solid-4096.gif"},
         gif({4096, 4096, 4096, 4096, 30, DISPOSE_DO_NOT, SolidRows, 0})},
        {{"GIF of 4096×4096, 30 solid frames going back to the one before, with a transparent "
          "colour",
          "previous-4096.gif"},
         gif({4096, 4096, 4096, 4096, 30, DISPOSE_PREVIOUS, SolidRows, 0})},
        {{"GIF of 8192×8192, three solid frames (the largest canvas taken)", "solid-8192.gif"},
         gif({8192, 8192, 8192, 8192, 3, DISPOSE_DO_NOT, SolidRows})},
        {{"APNG claiming a 16384×16384 canvas, three 1×1 frames", "canvas-16384.png"},
         [](const fs::path& path) { WriteBlankApng(path, 16384, 1, 3); }},
        {{"APNG of 8192×8192, two blank frames (the largest canvas taken)", "blank-8192.png"},
         [](const fs::path& path) { WriteBlankApng(path, 8192, 8192, 2); }},
        {{"PNG of 8192×8192, blank (the largest picture taken)", "blank-8192-still.png"},
         [](const fs::path& path) { WriteBlankPng(path, 8192); }},
        {{"JPEG of 8192×8192, flat grey", "grey-8192.jpg"},
         [](const fs::path& path) { WriteGreyJpeg(path, 8192); }},
        {{"JPEG of 4800×4800, flat grey", "grey-4800.jpg"},
         [](const fs::path& path) { WriteGreyJpeg(path, 4800); }},
    };
}

}  // namespace

std::vector<FramesInput> WriteFramesInputs(const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<FramesInput> inputs;
    for (const Maker& maker : Makers()) {
        const fs::path path = folder / maker.input.file;
        // Only the name is checked: after a change to a plan, the old file stays in use until it
        // is deleted.
        if (!fs::exists(path)) {
            std::fprintf(stderr, "writing %s\n", path.c_str());
            // In the same folder, so that the rename stays within one file system and puts the
            // finished file in place in one step.
            const fs::path partial = path.string() + ".partial";
            maker.write(partial);
            fs::rename(partial, path);
        }
        inputs.push_back(maker.input);
    }
    return inputs;
}

}  // namespace floater::bench
