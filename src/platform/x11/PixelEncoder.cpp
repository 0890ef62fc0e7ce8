/*
 * Prepares the tables that turn 0x00RRGGBB colours into a visual's own pixel values. The
 * constructor picks one of two ways by visual class. Where a pixel holds its channels in separate
 * bit fields, the colour map is asked what intensity each field value gives, and one table per
 * channel is built from the answers. Otherwise a fixed cube of colours is allocated in the map,
 * with the nearest colours already there standing in for those refused. The destructor frees what
 * was allocated, so the display and colour map must outlive the encoder.
 */
#include "platform/x11/PixelEncoder.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <limits>

namespace floater::platform::x11 {

namespace {

bool HoldsColour(int visualClass) { return visualClass == TrueColor || visualClass == DirectColor; }

// The 16-bit intensities of a channel's values, read from the colour map in one round trip.
std::vector<std::uint16_t> Levels(const std::vector<XColor>& answers, std::size_t first,
                                  std::size_t count, unsigned short XColor::*channel) {
    std::vector<std::uint16_t> levels(count);
    for (std::size_t i = 0; i < count; ++i) levels[i] = answers[first + i].*channel;
    return levels;
}

// Squared distance over the three channels. Multiplying by 257 widens 8 bits to X's 16, so 0xFF
// becomes 65535 and 0x80 becomes 0x8080. One squared difference can reach about 4.29 billion,
// hence the 64-bit sums.
std::int64_t Distance(const XColor& colour, std::uint32_t rgb) {
    const auto part = [](unsigned short have, std::uint32_t want8) {
        const std::int64_t difference = std::int64_t{have} - std::int64_t{want8 & 0xFFU} * 257;
        return difference * difference;
    };
    return part(colour.red, rgb >> 16U) + part(colour.green, rgb >> 8U) + part(colour.blue, rgb);
}

}  // namespace

// True when a 0x00RRGGBB word already is the pixel value. DirectColor fails even with these masks,
// because its colour map may give a field value a different intensity.
bool TakesColourWords(const PictureVisual& visual) {
    const Visual& v = *visual.visual;
    return v.c_class == TrueColor && v.red_mask == 0xFF0000 && v.green_mask == 0x00FF00 &&
           v.blue_mask == 0x0000FF;
}

PixelEncoder::PixelEncoder(Display* display, const PictureVisual& visual, Colormap colormap)
    : display_(display), colormap_(colormap) {
    if (HoldsColour(visual.visual->c_class)) {
        ReadChannels(*visual.visual);
    } else {
        AllocateCube(*visual.visual);
    }
}

PixelEncoder::~PixelEncoder() {
    if (!allocated_.empty()) {
        XFreeColors(display_, colormap_, allocated_.data(), static_cast<int>(allocated_.size()), 0);
    }
}

// Each channel's values are the pixels with only that channel's bits set.
void PixelEncoder::ReadChannels(const Visual& visual) {
    const core::ChannelPlace places[] = {core::PlaceOfMask(visual.red_mask),
                                         core::PlaceOfMask(visual.green_mask),
                                         core::PlaceOfMask(visual.blue_mask)};
    std::vector<XColor> questions;
    // The questions lie red, then green, then blue, and the offsets below rely on that order. With
    // 5, 6 and 5 bits there are 32 + 64 + 32 = 128, so green starts at 32 and blue at 96.
    for (const core::ChannelPlace& place : places) {
        for (unsigned long value = 0; value < (1UL << static_cast<unsigned>(place.bits)); ++value) {
            XColor question{};
            question.pixel = value << static_cast<unsigned>(place.shift);
            questions.push_back(question);
        }
    }
    // Xlib writes the intensities into the same array, which from here on holds the answers.
    XQueryColors(display_, colormap_, questions.data(), static_cast<int>(questions.size()));
    const auto count = [&](int i) {
        return std::size_t{1} << static_cast<unsigned>(places[i].bits);
    };
    const int significant = visual.bits_per_rgb;
    red_.emplace(Levels(questions, 0, count(0), &XColor::red), significant, places[0]);
    green_.emplace(Levels(questions, count(0), count(1), &XColor::green), significant, places[1]);
    blue_.emplace(Levels(questions, count(0) + count(1), count(2), &XColor::blue), significant,
                  places[2]);
}

void PixelEncoder::AllocateCube(const Visual& visual) {
    for (std::uint32_t value = 0; value < cubeLevel_.size(); ++value) {
        cubeLevel_[value] = static_cast<std::size_t>(core::NearestCubeLevel(value));
    }
    cube_.resize(core::kColourCubeSize);
    std::vector<int> unallocated;
    for (int entry = 0; entry < core::kColourCubeSize; ++entry) {
        const std::uint32_t rgb = core::CubeEntryColour(entry);
        XColor colour{};
        colour.red = static_cast<unsigned short>((rgb >> 16U) * 257U);
        colour.green = static_cast<unsigned short>(((rgb >> 8U) & 0xFFU) * 257U);
        colour.blue = static_cast<unsigned short>((rgb & 0xFFU) * 257U);
        colour.flags = DoRed | DoGreen | DoBlue;
        if (XAllocColor(display_, colormap_, &colour) != 0) {
            // Each successful allocation is recorded, even if two entries got the same pixel,
            // since the server counts allocations and each needs its own release.
            allocated_.push_back(colour.pixel);
            cube_[static_cast<std::size_t>(entry)] = static_cast<std::uint32_t>(colour.pixel);
        } else {
            unallocated.push_back(entry);
        }
    }
    if (unallocated.empty()) return;
    // The map is full: the nearest of what it holds.
    const int entries = visual.map_entries;
    std::vector<XColor> held(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i)
        held[static_cast<std::size_t>(i)].pixel = static_cast<unsigned long>(i);
    XQueryColors(display_, colormap_, held.data(), entries);
    for (const int entry : unallocated) {
        const std::uint32_t rgb = core::CubeEntryColour(entry);
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (const XColor& colour : held) {
            // On a tie the lowest pixel stays. The pixel chosen is not added to allocated_,
            // because this client did not allocate it here and must not free it.
            if (const std::int64_t distance = Distance(colour, rgb); distance < best) {
                best = distance;
                cube_[static_cast<std::size_t>(entry)] = static_cast<std::uint32_t>(colour.pixel);
            }
        }
    }
}

}  // namespace floater::platform::x11
