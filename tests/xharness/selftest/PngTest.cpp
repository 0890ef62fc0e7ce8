#include <gtest/gtest.h>

#include <string_view>

#include "xharness/Checksums.h"
#include "xharness/Png.h"

namespace floater::xharness {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Checksums, MatchTheReferenceValues) {
    EXPECT_EQ(crc32({}), 0U);
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926U);
    EXPECT_EQ(crc32(bytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339U);
    EXPECT_EQ(crc32(std::vector<std::uint8_t>(100000, 0xFF)), 0x68C6CEC4U);
    EXPECT_EQ(adler32({}), 1U);
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398U);
    EXPECT_EQ(adler32(std::vector<std::uint8_t>(100000, 0xFF)), 0x149A302CU);  // wraps often
}

TEST(Checksums, ContinueAcrossPieces) {
    const std::vector<std::uint8_t> a = bytesOf("IDAT");
    const std::vector<std::uint8_t> b = bytesOf("some pixel data");
    std::vector<std::uint8_t> whole = a;
    whole.insert(whole.end(), b.begin(), b.end());
    EXPECT_EQ(crc32(b, crc32(a)), crc32(whole));
    EXPECT_EQ(adler32(b, adler32(a)), adler32(whole));
}

// Reads a PNG back the way a decoder would, accepting only what the encoder should make:
// valid chunk CRCs, an RGB8 header, one zlib stream of stored blocks.
class PngReader {
  public:
    explicit PngReader(const std::vector<std::uint8_t>& file) : file_(file) {}

    Image read() {
        const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file_.begin()));
        at_ = signature.size();
        std::vector<std::uint8_t> ihdr = chunk("IHDR");
        std::vector<std::uint8_t> idat = chunk("IDAT");
        EXPECT_TRUE(chunk("IEND").empty());
        EXPECT_EQ(at_, file_.size());
        EXPECT_EQ(std::vector<std::uint8_t>(ihdr.begin() + 8, ihdr.end()),
                  (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));
        return pixels(static_cast<int>(be32(ihdr, 0)), static_cast<int>(be32(ihdr, 4)),
                      inflateStored(idat));
    }

  private:
    static std::uint32_t be32(const std::vector<std::uint8_t>& b, size_t at) {
        return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
               std::uint32_t{b[at + 2]} << 8 | b[at + 3];
    }

    std::vector<std::uint8_t> chunk(std::string_view type) {
        const std::uint32_t length = be32(file_, at_);
        const auto typeAt = file_.begin() + static_cast<std::ptrdiff_t>(at_ + 4);
        EXPECT_EQ(std::string(typeAt, typeAt + 4), type);
        const std::vector<std::uint8_t> typeAndData(typeAt, typeAt + 4 + length);
        EXPECT_EQ(be32(file_, at_ + 8 + length), crc32(typeAndData)) << type;
        at_ += 12 + length;
        return {typeAndData.begin() + 4, typeAndData.end()};
    }

    static std::vector<std::uint8_t> inflateStored(const std::vector<std::uint8_t>& z) {
        EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0) << "zlib header check";
        EXPECT_EQ(z[0] & 0x0F, 8) << "deflate";
        std::vector<std::uint8_t> out;
        size_t at = 2;
        bool last = false;
        while (!last) {
            last = (z[at] & 1) != 0;
            EXPECT_EQ(z[at] >> 1, 0) << "stored block";
            const unsigned length = z[at + 1] | z[at + 2] << 8;
            EXPECT_EQ(length ^ (z[at + 3] | z[at + 4] << 8), 0xFFFFU) << "NLEN";
            out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                       z.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
            at += 5 + length;
        }
        EXPECT_EQ(be32(z, at), adler32(out));
        EXPECT_EQ(at + 4, z.size());
        return out;
    }

    static Image pixels(int width, int height, const std::vector<std::uint8_t>& raw) {
        Image image(width, height);
        EXPECT_EQ(raw.size(), static_cast<size_t>(height) * (1 + 3 * width));
        for (int y = 0; y < height && raw.size() >= image.pixels.size() * 3; ++y) {
            const size_t row = static_cast<size_t>(y) * (1 + 3 * width);
            EXPECT_EQ(raw[row], 0) << "filter of row " << y;
            for (int x = 0; x < width; ++x) {
                const size_t p = row + 1 + 3 * static_cast<size_t>(x);
                image.pixels[static_cast<size_t>(y) * width + x] =
                    std::uint32_t{raw[p]} << 16 | std::uint32_t{raw[p + 1]} << 8 | raw[p + 2];
            }
        }
        return image;
    }

    const std::vector<std::uint8_t>& file_;
    size_t at_ = 0;
};

Image pattern(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                static_cast<std::uint32_t>((y * 13) & 0xFF) << 8 |
                static_cast<std::uint32_t>((x + y) & 0xFF);
        }
    }
    return image;
}

struct Size {
    int width;
    int height;
};

class PngRoundTrip : public ::testing::TestWithParam<Size> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Image image = pattern(GetParam().width, GetParam().height);
    const std::vector<std::uint8_t> file = encodePng(image);
    const Image back = PngReader(file).read();
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);
}

// 1x1; an odd size; 400x300 needs several stored blocks (360300 raw bytes), 200x109 fills
// the first block exactly (109 * 601 = 65509 < 65535 < 110 * 601).
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(Size{1, 1}, Size{3, 2}, Size{200, 109}, Size{200, 110},
                                           Size{400, 300}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Png, RefusesAnEmptyImage) {
    EXPECT_THROW((void)encodePng(Image(0, 0)), std::invalid_argument);
}

}  // namespace
}  // namespace floater::xharness
