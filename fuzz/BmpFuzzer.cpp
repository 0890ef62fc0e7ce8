// libFuzzer target for the BMP reader, with the program's 200 x 200 window.
//
// Each input is decoded three times: into a fresh picture, into a picture reused across
// inputs (as the program reuses one per frame), and into that reused picture again through
// a smaller window. Beyond "no crash, no leak, no hang" it checks what the reader promises:
// the outcome does not depend on the window or on what the picture held before, a smaller
// window shows exactly the corner of a larger one, and storage never passes one frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/base/Exceptions.h"
#include "platform/bmp/BmpReader.h"
#include "platform/bmp/Refusal.h"

namespace {

using floater::platform::EReadError;
using floater::platform::bmp::ERefusedBitmap;
using floater::platform::bmp::Image;
using floater::platform::bmp::ReadBmp;
using floater::platform::bmp::Refusal;

constexpr std::int32_t kWindowSide = 200;
constexpr std::int32_t kSmallWidth = 37;  // odd sizes, so rows and nibbles are cut unevenly
constexpr std::int32_t kSmallHeight = 5;

enum class Outcome { Picture, ReadError, NotValid, NotSupported };

void fail(const char* what) {
    std::fprintf(stderr, "bmp_fuzzer: %s\n", what);
    std::abort();
}

void expect(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

// Any other exception escapes, and libFuzzer reports it as a crash.
Outcome decode(std::span<const std::uint8_t> file, std::int32_t maxWidth, std::int32_t maxHeight,
               Image& image) {
    try {
        ReadBmp(file, maxWidth, maxHeight, image);
    } catch (const EReadError&) {
        return Outcome::ReadError;
    } catch (const ERefusedBitmap& refusal) {
        return refusal.Reason() == Refusal::NotValid ? Outcome::NotValid : Outcome::NotSupported;
    }
    expect(image.visibleWidth == std::min(maxWidth, image.width), "visible width");
    expect(image.visibleHeight == std::min(maxHeight, image.height), "visible height");
    expect(image.pixels.size() == static_cast<std::size_t>(image.visibleWidth) *
                                      static_cast<std::size_t>(image.visibleHeight),
           "pixel count");
    expect(image.pixels.capacity() <= std::size_t{kWindowSide} * kWindowSide,
           "storage beyond one frame");
    return Outcome::Picture;
}

bool isCornerOf(const Image& small, const Image& large) {
    for (std::int32_t y = 0; y < small.visibleHeight; ++y) {
        const auto* smallRow = small.pixels.data() + std::ptrdiff_t{y} * small.visibleWidth;
        const auto* largeRow = large.pixels.data() + std::ptrdiff_t{y} * large.visibleWidth;
        if (!std::equal(smallRow, smallRow + small.visibleWidth, largeRow)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Image reused;
    const std::span<const std::uint8_t> file(data, size);

    Image fresh;
    const Outcome first = decode(file, kWindowSide, kWindowSide, fresh);
    expect(decode(file, kWindowSide, kWindowSide, reused) == first, "reuse changes the outcome");
    if (first == Outcome::Picture) {
        expect(reused.pixels == fresh.pixels, "reused picture differs from a fresh one");
    }
    expect(decode(file, kSmallWidth, kSmallHeight, reused) == first,
           "window size changes the outcome");
    if (first == Outcome::Picture) {
        expect(isCornerOf(reused, fresh), "small window is not the corner of the large one");
    }
    return 0;
}
