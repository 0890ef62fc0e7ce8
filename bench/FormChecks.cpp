/*
 * Decides for one form whether the program's reader and the two libraries return a picture, and
 * whether it matches the pixels the form should show. CheckForm runs all three. A library must
 * succeed from memory and from a file, whereas the program's reader is tried from memory only.
 */
#include "FormChecks.h"

#include <cstdlib>

#include "Peers.h"
#include "platform/bmp/BmpReader.h"

namespace floater::bench {

namespace {

// Compares the three low bytes one by one and ignores the top byte. With tolerance 8, 0xFF against
// 0xF8 differs by 7 and passes.
bool ChannelsClose(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) return false;
    }
    return true;
}

bool SamePicture(const FrameForm& form, const PixelCheck& pixels) {
    // Unequal sizes fail here, which also keeps the index below within both vectors.
    if (pixels.size() != form.shows.size()) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!ChannelsClose(pixels[i], form.shows[i], form.tolerance)) return false;
    }
    return true;
}

using DecodeFunction = bool (*)(std::span<const std::uint8_t>, PixelCheck*);
using LoadFunction = bool (*)(const char*, PixelCheck*);

ReaderCheck CheckPeer(const FrameForm& form, const std::string& path, DecodeFunction decode,
                      LoadFunction load) {
    PixelCheck fromMemory;
    PixelCheck fromFile;
    ReaderCheck check;
    // The file loader is not tried once decoding from memory has failed.
    check.reads = decode(form.file, &fromMemory) && load(path.c_str(), &fromFile);
    check.rightPixels = check.reads && SamePicture(form, fromMemory) && SamePicture(form, fromFile);
    return check;
}

ReaderCheck CheckOurs(const FrameForm& form) {
    platform::bmp::Image image;
    try {
        platform::bmp::ReadBmp(form.file, 200, 200, image);
    } catch (const std::exception&) {
        // An exception from the reader becomes a result with both flags false, so one unreadable
        // form does not end the whole run.
        return {};
    }
    return {true, SamePicture(form, image.pixels)};
}

}  // namespace

FormCheck CheckForm(const FrameForm& form, const std::string& path) {
    return {CheckOurs(form), CheckPeer(form, path, &StbDecode, &StbLoad),
            CheckPeer(form, path, &SdlDecode, &SdlLoad)};
}

}  // namespace floater::bench
