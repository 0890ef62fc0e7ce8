/*
 * Splits an animated PNG into its frames and builds a complete PNG from each. SplitApng goes
 * through the chunks once in file order: an fcTL opens a frame, and the image data after it goes
 * to the frame opened last. Other chunks found before the first IDAT are kept as shared, and
 * FramePng repeats them in each picture it builds.
 */
#include "ApngFile.h"

#include "ApngRules.h"
#include "Delays.h"
#include "InputError.h"

namespace floater::frames {
namespace {

FrameControl ReadFrameControl(std::span<const std::uint8_t> d, const std::string& name) {
    if (d.size() != 26) throw InputError(name + ": a frame's fcTL chunk has the wrong size");
    FrameControl c;
    c.width = ReadBigEndian32(d, 4);
    c.height = ReadBigEndian32(d, 8);
    c.x = ReadBigEndian32(d, 12);
    c.y = ReadBigEndian32(d, 16);
    const int numerator = ReadBigEndian16(d, 20);
    // A denominator of 0 means hundredths of a second.
    const int denominator = ReadBigEndian16(d, 22) == 0 ? 100 : ReadBigEndian16(d, 22);
    // Half the denominator is added to round to the nearest millisecond: 2/3 s gives (2000 + 1) /
    // 3 = 667.
    c.delayMs = ShownDelayMs((numerator * 1000 + denominator / 2) / denominator);
    c.dispose = d[24];
    c.blend = d[25];
    return c;
}

// One acTL, before the first IDAT, with a frame count other than 0.
bool IsAnimated(const std::vector<PngChunk>& chunks) {
    int controls = 0;
    bool early = false;
    bool seenImageData = false;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type == "IDAT") seenImageData = true;
        if (chunk.type != "acTL") continue;
        ++controls;
        early = !seenImageData && chunk.data.size() == 8 && ReadBigEndian32(chunk.data, 0) > 0;
    }
    return controls == 1 && early;
}

void Append(ApngFrame& frame, std::span<const std::uint8_t> data) {
    if (!data.empty()) frame.data.push_back(data);
}

}  // namespace

std::optional<Apng> SplitApng(const PngChunks& read, const std::string& name, std::string& broken) {
    // Leaves `broken` as the caller passed it, so it should be empty beforehand to tell "not
    // animated" from "breaks a rule".
    if (!IsAnimated(read.chunks)) return std::nullopt;
    broken = BrokenApngRule(read);
    if (!broken.empty()) return std::nullopt;
    Apng apng;
    bool seenImageData = false;
    for (const PngChunk& chunk : read.chunks) {
        // An IHDR of another length never sets the header, so the check after the loop throws.
        if (chunk.type == "IHDR" && chunk.data.size() == 13) {
            apng.header = chunk;
            apng.width = ReadBigEndian32(chunk.data, 0);
            apng.height = ReadBigEndian32(chunk.data, 4);
        } else if (chunk.type == "fcTL") {
            apng.frames.push_back({ReadFrameControl(chunk.data, name), {}});
        } else if (chunk.type == "IDAT") {
            // The default image is the first frame only when an fcTL came before it.
            if (!apng.frames.empty()) Append(apng.frames.back(), chunk.data);
            seenImageData = true;
        } else if (chunk.type == "fdAT" && !apng.frames.empty() && chunk.data.size() >= 4) {
            // The first four bytes are fdAT's sequence number; the rest is what an IDAT would
            // hold.
            Append(apng.frames.back(), chunk.data.subspan(4));
        } else if (!seenImageData && chunk.type != "IEND" && chunk.type != "acTL") {
            apng.shared.push_back(chunk);
        }
    }
    if (apng.header.type.empty()) throw InputError(name + ": the PNG file has no IHDR chunk");
    // The last frame opened may lack data in a cut file, so it is dropped: three become two, and a
    // single one leads to the throw below.
    if (read.cut && !apng.frames.empty()) apng.frames.pop_back();
    apng.cut = read.cut;
    if (apng.frames.empty()) {
        throw InputError(name + (read.cut ? ": the PNG file is cut short before its first frame"
                                          : ": the animated PNG has no frames"));
    }
    return apng;
}

Bytes FramePng(const Apng& apng, const ApngFrame& frame) {
    Bytes header;
    PutBigEndian32(header, frame.control.width);
    PutBigEndian32(header, frame.control.height);
    // Only the size, the first eight bytes, is the frame's own; bit depth, colour type and the
    // rest come from the file's header.
    header.insert(header.end(), apng.header.data.begin() + 8, apng.header.data.end());
    Bytes rows;
    // The parts are slices of one compressed stream, so they are joined in order with nothing
    // between them.
    for (const auto part : frame.data) rows.insert(rows.end(), part.begin(), part.end());
    std::vector<PngChunk> chunks{{"IHDR", header}};
    // Shared chunks go before IDAT, where a palette has to be.
    chunks.insert(chunks.end(), apng.shared.begin(), apng.shared.end());
    chunks.push_back({"IDAT", rows});
    chunks.push_back({"IEND", {}});
    return WritePngChunks(chunks);
}

}  // namespace floater::frames
