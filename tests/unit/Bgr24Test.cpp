// The byte-shuffle converter of 24-bit rows against the portable one, for every row length
// up to past a few vector steps, reading a buffer that ends exactly where the row does (so
// a load past the row's end is caught by the sanitizers).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/bmp/Bgr24.h"

namespace {

using floater::platform::bmp::detail::Bgr24Converter;
using floater::platform::bmp::detail::ConvertBgr24Portable;
using floater::platform::bmp::detail::ShuffleBgr24Converter;

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(Bgr24Test, PortableConverterPutsBlueLowAndLeavesTheTopByteZero) {
    const std::vector<std::uint8_t> row = {0x01, 0x02, 0x03, 0xFF, 0xFE, 0xFD, 0x10, 0x20,
                                           0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90};
    std::vector<std::uint32_t> words(5);
    ConvertBgr24Portable(row.data(), words.data(), 5);
    EXPECT_EQ(words,
              (std::vector<std::uint32_t>{0x030201, 0xFDFEFF, 0x302010, 0x605040, 0x908070}));
}

TEST(Bgr24Test, ShuffleConverterGivesThePortableWordsForEveryLength) {
    const Bgr24Converter shuffled = ShuffleBgr24Converter();
    if (shuffled == nullptr) GTEST_SKIP() << "this processor has no SSSE3";
    std::mt19937 random(24);
    for (std::int32_t count = 0; count <= 70; ++count) {
        const std::vector<std::uint8_t> row =
            RandomBytes(static_cast<std::size_t>(count) * 3, random);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
        std::vector<std::uint32_t> actual(expected);
        ConvertBgr24Portable(row.data(), expected.data(), count);
        shuffled(row.data(), actual.data(), count);
        EXPECT_EQ(actual, expected) << count << " pixels";
    }
}

}  // namespace
