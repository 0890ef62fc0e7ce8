// Damaged copies of one valid file of each form the reader knows: cut at every byte, and
// every byte overwritten with a few telling values. Each must give a picture or one of the
// reader's two error texts, never a crash or a hang, and never hold more than one frame:
// no more pixels than the window, and no more heap than one frame's pixels while reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "AllocationWatch.h"
#include "platform/base/Exceptions.h"
#include "platform/bmp/BmpReader.h"
#include "support/BmpFixtures.h"

namespace {

using floater::platform::EInvalidGraphic;
using floater::platform::EReadError;
using floater::platform::bmp::Image;
using floater::platform::bmp::ReadBmp;
using floater::testing::AllBmpFixtures;
using floater::testing::AllocationWatch;
using floater::testing::BmpFixture;
using floater::testing::Bytes;
using floater::testing::kFixtureMaxSide;

constexpr std::size_t kFramePixels = std::size_t{kFixtureMaxSide} * kFixtureMaxSide;
// One frame's pixels, and room for an exception's message.
constexpr std::size_t kHeapAllowance = kFramePixels * sizeof(std::uint32_t) + 1024;

struct Form {
    const char* name;
    const char* fixture;
};

const Form kForms[] = {
    {"Rgb24", "info_24bpp"},
    {"Rgb32", "info_32bpp"},
    {"Indexed8", "info_8bpp"},
    {"Rle8", "rle8_runs_absolute_eol_delta_eob"},
    {"Indexed4", "info_4bpp"},
    {"Rle4", "rle4_runs_absolute_eol_eob"},
    {"Indexed1", "info_1bpp"},
    {"BitFields565", "bit_fields_565"},
    {"CoreHeader8", "core_8bpp"},
    {"Indexed2", "info_2bpp"},
    {"Os2ShortHeader8", "os2_short_header_8bpp"},
    {"CoreShortTable8", "core_8bpp_252_entries"},
};

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

const Bytes& fileOf(const Form& form) {
    static const auto all = AllBmpFixtures();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const BmpFixture& f) { return f.name == form.fixture; });
    if (found == all.end()) {
        throw std::logic_error(std::string("no fixture ") + form.fixture);
    }
    return found->file;
}

::testing::AssertionResult holdsOneFrameAtMost(const Image& image) {
    if (image.visibleWidth > kFixtureMaxSide || image.visibleHeight > kFixtureMaxSide ||
        image.pixels.size() != static_cast<std::size_t>(image.visibleWidth) *
                                   static_cast<std::size_t>(image.visibleHeight)) {
        return ::testing::AssertionFailure() << image.visibleWidth << " x " << image.visibleHeight
                                             << " visible, " << image.pixels.size() << " pixels";
    }
    if (image.pixels.capacity() > kFramePixels) {
        return ::testing::AssertionFailure() << "room for " << image.pixels.capacity() << " pixels";
    }
    return ::testing::AssertionSuccess();
}

// Reads `file` into the image every damaged copy shares, as the program reuses its own.
::testing::AssertionResult readsSafely(const Bytes& file, Image& image) {
    std::string error;
    std::size_t peak = 0;
    {
        const AllocationWatch watch;
        try {
            ReadBmp(file, kFixtureMaxSide, kFixtureMaxSide, image);
        } catch (const EReadError& e) {
            error = e.what();
        } catch (const EInvalidGraphic& e) {
            error = e.what();
        }
        peak = watch.peakBytes();
    }
    if (peak > kHeapAllowance) {
        return ::testing::AssertionFailure() << peak << " bytes of heap while reading";
    }
    if (!error.empty()) {
        if (error == "Stream read error" || error == "Bitmap image is not valid") {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "error text \"" << error << "\"";
    }
    return holdsOneFrameAtMost(image);
}

class BmpDamage : public ::testing::TestWithParam<Form> {};

TEST_P(BmpDamage, CutAtEveryByte) {
    const Bytes& file = fileOf(GetParam());
    Image image;
    for (std::size_t length = 0; length <= file.size(); ++length) {
        ASSERT_TRUE(readsSafely(Bytes(file.begin(), file.begin() + length), image))
            << "first " << length << " of " << file.size() << " bytes";
    }
}

TEST_P(BmpDamage, EveryByteOverwritten) {
    const Bytes& file = fileOf(GetParam());
    Image image;
    for (std::size_t at = 0; at < file.size(); ++at) {
        const auto original = file[at];
        const std::array<std::uint8_t, 4> values = {0x00, 0xFF, 0x80,
                                                    static_cast<std::uint8_t>(original + 1)};
        for (const std::uint8_t value : values) {
            Bytes damaged = file;
            damaged[at] = value;
            ASSERT_TRUE(readsSafely(damaged, image))
                << "byte " << at << " of " << file.size() << " set to " << int{value};
        }
    }
}

// The heap bound above means something only if the watch sees the reader's allocations.
TEST(BmpDamageWatch, SeesTheFrameAllocation) {
    static const Form kHugeClaim{"HugeClaim", "claims_60000x60000_rle8"};
    Image image;
    const AllocationWatch watch;
    ReadBmp(fileOf(kHugeClaim), kFixtureMaxSide, kFixtureMaxSide, image);
    EXPECT_GE(watch.peakBytes(), kFramePixels * sizeof(std::uint32_t));
}

INSTANTIATE_TEST_SUITE_P(Forms, BmpDamage, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
