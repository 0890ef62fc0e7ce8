// The BMP reader against the fixture table, pixel by pixel, and the promises its interface
// makes: only the top-left corner is decoded, and a reused picture keeps nothing stale and
// its storage when the visible size stays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/base/Exceptions.h"
#include "platform/bmp/BmpReader.h"
#include "platform/bmp/Refusal.h"
#include "support/BmpFixtures.h"

namespace floater::testing {

// Parameter names in test output instead of a byte dump of the whole fixture.
void PrintTo(const BmpFixture& fixture, std::ostream* out) { *out << fixture.name; }

// Lets a failed comparison of outcomes print words. It has to be in the namespace of Outcome,
// where argument-dependent lookup finds it from inside GoogleTest.
std::ostream& operator<<(std::ostream& out, Outcome outcome) {
    switch (outcome) {
        case Outcome::Picture:
            return out << "a picture";
        case Outcome::ReadError:
            return out << "EReadError";
        case Outcome::NotValid:
            return out << "ERefusedBitmap, not valid";
        case Outcome::NotSupported:
            return out << "ERefusedBitmap, not supported";
    }
    return out;
}

}  // namespace floater::testing

namespace {

using floater::platform::EReadError;
using floater::platform::bmp::ERefusedBitmap;
using floater::platform::bmp::Image;
using floater::platform::bmp::ReadBmp;
using floater::platform::bmp::Refusal;
using floater::testing::AllBmpFixtures;
using floater::testing::BmpFixture;
using floater::testing::Bytes;
using floater::testing::kFixtureMaxSide;
using floater::testing::Outcome;

// The default stands for success, so decode returns an empty initialiser for a picture and the
// message is filled only from an exception.
struct Decoded {
    Outcome outcome = Outcome::Picture;
    std::string message;
};

// Turns the reader's two exception types into a value that tests can compare. Any other exception
// passes through and fails the test that called.
Decoded decode(const Bytes& file, Image& image, std::int32_t maxWidth = kFixtureMaxSide,
               std::int32_t maxHeight = kFixtureMaxSide) {
    try {
        ReadBmp(file, maxWidth, maxHeight, image);
        return {};
    } catch (const EReadError& error) {
        return {Outcome::ReadError, error.what()};
    } catch (const ERefusedBitmap& error) {
        // Both refusals arrive as one exception type, so the reason alone tells them apart;
        // whatever is not NotValid counts as NotSupported.
        return {error.Reason() == Refusal::NotValid ? Outcome::NotValid : Outcome::NotSupported,
                error.what()};
    }
}

const BmpFixture& fixtureNamed(const std::string& name) {
    // Built once, on the first call, and kept until the program ends, so the references returned
    // stay good across tests.
    static const auto all = AllBmpFixtures();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const BmpFixture& f) { return f.name == name; });
    if (found == all.end()) {
        // A misspelt name in a test stops it here instead of dereferencing the end iterator.
        throw std::logic_error("no fixture " + name);
    }
    return *found;
}

// Names the first wrong pixel by its place rather than its index.
::testing::AssertionResult hasPixels(const Image& image, std::int32_t width,
                                     const std::vector<std::uint32_t>& expected) {
    // The sizes must match before the comparison below, which takes its length from the image
    // alone and would read past the end of a shorter expected list.
    if (image.pixels.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << image.pixels.size() << " pixels, expected " << expected.size();
    }
    const auto [got, want] =
        std::mismatch(image.pixels.begin(), image.pixels.end(), expected.begin());
    // An image without pixels also returns here, so a width of 0 never reaches the division below.
    if (got == image.pixels.end()) {
        return ::testing::AssertionSuccess();
    }
    // With a width of 3, index 5 is reported as pixel (2, 1): 5 % 3 across and 5 / 3 down.
    const auto index = got - image.pixels.begin();
    return ::testing::AssertionFailure()
           << "pixel (" << index % width << ", " << index / width << ") is 0x" << std::hex << *got
           << ", expected 0x" << *want;
}

// Checks a failure by its kind and exact text, and a picture by its sizes and pixels. A failed
// ASSERT leaves only this helper, not the calling test, so callers make it their last step.
void expectFixtureOutcome(const BmpFixture& fixture, Image& image) {
    const Decoded decoded = decode(fixture.file, image);
    ASSERT_EQ(decoded.outcome, fixture.outcome) << decoded.message;
    switch (fixture.outcome) {
        case Outcome::ReadError:
            EXPECT_EQ(decoded.message, "Stream read error");
            return;
        // The two refusals share one text; the outcome compared above is what separates them.
        case Outcome::NotValid:
        case Outcome::NotSupported:
            EXPECT_EQ(decoded.message, "Bitmap image is not valid");
            return;
        case Outcome::Picture:
            break;
    }
    EXPECT_EQ(image.width, fixture.width);
    EXPECT_EQ(image.height, fixture.height);
    EXPECT_EQ(image.visibleWidth, fixture.visibleWidth);
    EXPECT_EQ(image.visibleHeight, fixture.visibleHeight);
    EXPECT_TRUE(hasPixels(image, fixture.visibleWidth, fixture.pixels));
}

class BmpFixtureTest : public ::testing::TestWithParam<BmpFixture> {};

TEST_P(BmpFixtureTest, DecodesIntoAFreshImage) {
    Image image;
    expectFixtureOutcome(GetParam(), image);
}

// The image last held a full-size picture of other colours: nothing of it may show through.
TEST_P(BmpFixtureTest, DecodesIntoAReusedImage) {
    Image image;
    // Asserted, because if this first read failed the image would hold no old picture and the test
    // would prove no more than the fresh one.
    ASSERT_EQ(decode(fixtureNamed("clipped_250x250").file, image).outcome, Outcome::Picture);
    expectFixtureOutcome(GetParam(), image);
}

// GoogleTest builds test names from these, so fixture names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, BmpFixtureTest, ::testing::ValuesIn(AllBmpFixtures()),
                         [](const auto& info) { return info.param.name; });

// The top-left `width` x `height` of a fixture's expected pixels.
std::vector<std::uint32_t> corner(const BmpFixture& fixture, std::int32_t width,
                                  std::int32_t height) {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < height; ++y) {
        // Expected pixels are stored in rows of visibleWidth, so that is the step from row to row,
        // whatever the cut. In a fixture 3 pixels wide, a corner 1 wide and 2 high takes indices 0
        // and 3. The corner must lie within the visible part.
        const auto row = fixture.pixels.begin() + std::ptrdiff_t{y} * fixture.visibleWidth;
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// The limits double as the expected visible size, so neither may exceed the fixture's own visible
// side.
struct LimitCase {
    const char* fixture;
    std::int32_t maxWidth;
    std::int32_t maxHeight;
};

// Bottom-up, top-down and RLE rows, each cut to corners smaller than the picture.
constexpr LimitCase kLimitCases[] = {
    {"info_24bpp", 2, 1},
    {"info_24bpp", 3, 1},
    {"info_24bpp", 1, 2},
    {"top_down_8bpp", 1, 2},
    {"info_1bpp", 8, 1},
    {"info_4bpp", 3, 1},
    {"info_16bpp_555", 2, 1},
    {"bit_fields_101010", 1, 1},
    {"rle8_runs_absolute_eol_delta_eob", 2, 2},
    {"rle4_delta_eob", 3, 1},
};

TEST(BmpVisibleCorner, DecodesOnlyTheTopLeftCorner) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(std::string(c.fixture) + " cut to " + std::to_string(c.maxWidth) + "x" +
                     std::to_string(c.maxHeight));
        const BmpFixture& fixture = fixtureNamed(c.fixture);
        Image image;
        ASSERT_EQ(decode(fixture.file, image, c.maxWidth, c.maxHeight).outcome, Outcome::Picture);
        // The limits cut only the visible size; the full size is still reported as the file gives
        // it.
        EXPECT_EQ(image.width, fixture.width);
        EXPECT_EQ(image.height, fixture.height);
        EXPECT_EQ(image.visibleWidth, c.maxWidth);
        EXPECT_EQ(image.visibleHeight, c.maxHeight);
        EXPECT_TRUE(hasPixels(image, c.maxWidth, corner(fixture, c.maxWidth, c.maxHeight)));
    }
}

// Limits of zero are not an error: the picture's 3 x 2 size is still reported, only without
// pixels.
TEST(BmpVisibleCorner, NoRoomMeansNoPixels) {
    Image image;
    ASSERT_EQ(decode(fixtureNamed("info_24bpp").file, image, 0, 0).outcome, Outcome::Picture);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.visibleWidth, 0);
    EXPECT_EQ(image.visibleHeight, 0);
    EXPECT_TRUE(image.pixels.empty());
}

TEST(BmpVisibleCorner, HugeClaimCostsNoMoreThanTheCorner) {
    Image image;
    ASSERT_EQ(decode(fixtureNamed("claims_60000x60000_rle8").file, image).outcome,
              Outcome::Picture);
    EXPECT_EQ(image.width, 60000);
    EXPECT_EQ(image.height, 60000);
    // Capacity rather than size, so that a large buffer taken and then shrunk would show too. The
    // claimed size would need 3,600,000,000 pixels. One factor is widened first so the product is
    // computed as std::size_t.
    EXPECT_LE(image.pixels.capacity(), std::size_t{kFixtureMaxSide} * kFixtureMaxSide);
}

TEST(BmpImageReuse, SameVisibleSizeKeepsTheStorage) {
    Image image;
    ASSERT_EQ(decode(fixtureNamed("clipped_250x250").file, image).outcome, Outcome::Picture);
    // The address serves as the storage's identity: a vector that had reallocated while growing
    // would have moved its pixels elsewhere.
    const std::uint32_t* storage = image.pixels.data();
    // A different picture comes first and then the original again, both read into the same image,
    // so the storage has to survive two changes of content.
    for (const char* name : {"claims_60000x60000_rle8", "clipped_250x250"}) {
        ASSERT_EQ(decode(fixtureNamed(name).file, image).outcome, Outcome::Picture) << name;
        EXPECT_EQ(image.pixels.data(), storage) << name;
    }
}

TEST(BmpImageReuse, EmptyFileLeavesAnEmptyImage) {
    Image image;
    // Fills the image first, so that its emptiness afterwards must come from the second read.
    ASSERT_EQ(decode(fixtureNamed("info_24bpp").file, image).outcome, Outcome::Picture);
    // A file of no bytes counts as a picture without pixels, not as a read error.
    ASSERT_EQ(decode({}, image).outcome, Outcome::Picture);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.visibleWidth, 0);
    EXPECT_EQ(image.visibleHeight, 0);
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
