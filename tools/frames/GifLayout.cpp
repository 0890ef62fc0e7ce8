#include "GifLayout.h"

#include <optional>

namespace floater::frames {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

// The size of the colour table that `flags` (of a screen or image descriptor) announces.
std::size_t TableSize(std::uint8_t flags) {
    return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
}

// The offset after the sub-blocks starting at `at`, up to the empty one; none when the file
// ends first.
std::optional<std::size_t> AfterSubBlocks(std::span<const std::uint8_t> file, std::size_t at) {
    while (at < file.size()) {
        const std::size_t length = file[at];
        at += 1 + length;
        if (length == 0) return at;
    }
    return std::nullopt;
}

// The offset after the image block at `at` (its descriptor, colour table, code size and data).
std::optional<std::size_t> AfterImage(std::span<const std::uint8_t> file, std::size_t at) {
    constexpr std::size_t kDescriptor = 10;  // with the separator
    if (file.size() - at < kDescriptor) return std::nullopt;
    const std::size_t data = at + kDescriptor + TableSize(file[at + 9]) + 1;  // after the code size
    if (data > file.size()) return std::nullopt;
    return AfterSubBlocks(file, data);
}

}  // namespace

GifLayout WalkGif(std::span<const std::uint8_t> file) {
    GifLayout layout;
    constexpr std::size_t kScreen = 13;  // signature and screen descriptor
    if (file.size() < kScreen) return layout;
    std::size_t at = kScreen + TableSize(file[10]);
    if (at > file.size()) return layout;
    layout.screenWhole = true;
    layout.screenWidth = file[6] | file[7] << 8;
    layout.screenHeight = file[8] | file[9] << 8;
    while (at < file.size()) {
        const std::uint8_t block = file[at];
        if (block == kTrailer) {
            layout.ended = true;
            return layout;
        }
        if (block != kExtension && block != kImage) {
            ++at;
            continue;
        }
        const std::optional<std::size_t> after =
            block == kImage ? AfterImage(file, at) : AfterSubBlocks(file, at + 2);
        if (!after || *after > file.size()) return layout;
        if (block == kImage) layout.frameEnds.push_back(*after);
        at = *after;
    }
    return layout;
}

std::vector<std::uint8_t> WholeFrames(std::span<const std::uint8_t> file, const GifLayout& layout) {
    const std::size_t end = layout.frameEnds.empty() ? 0 : layout.frameEnds.back();
    std::vector<std::uint8_t> whole(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
    whole.push_back(kTrailer);
    return whole;
}

}  // namespace floater::frames
