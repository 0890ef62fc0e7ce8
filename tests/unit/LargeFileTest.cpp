// Pictures far larger than the window, read from real files: the corner comes out right
// and the heap holds no more than one frame and the file's first read, whatever the size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "platform/bmp/BmpReader.h"
#include "platform/files/FrameFile.h"
#include "support/LargeBmp.h"
#include "xharness/TempDir.h"

namespace {

using floater::platform::FrameFile;
using floater::platform::bmp::Image;
using floater::platform::bmp::ReadBmp;
using floater::testing::AllocationWatch;
using floater::testing::LargeBmp;
using floater::testing::LargeForm;

constexpr std::int32_t kSide = 200;
// One frame's pixels and the file's first read (256 KiB), with room for small things.
constexpr std::size_t kHeapBound =
    std::size_t{kSide} * kSide * 4 + (std::size_t{256} << 10) + (std::size_t{16} << 10);

struct LargeCase {
    const char* name;
    LargeForm form;
    std::uint64_t bytes;
};

// RLE is read through to its end, so its file is kept smaller than the others.
const LargeCase kCases[] = {
    {"Rgb24BottomUp100MB", LargeForm::Rgb24BottomUp, std::uint64_t{100} << 20},
    {"Rgb24TopDown100MB", LargeForm::Rgb24TopDown, std::uint64_t{100} << 20},
    {"Rle8TenMB", LargeForm::Rle8, std::uint64_t{10} << 20},
};

class LargeFileTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeFileTest, CornerDecodesWithinOneFrameOfHeap) {
    const floater::xharness::TempDir dir;
    const std::string path = (dir.path() / "large.bmp").string();
    const LargeBmp picture = WriteLargeBmp(path, GetParam().form, GetParam().bytes);
    Image image;
    std::size_t peak = 0;
    {
        const AllocationWatch watch;
        std::vector<std::uint8_t> buffer;
        FrameFile file(path, buffer);
        ASSERT_GE(file.Size(), GetParam().bytes);
        ReadBmp(file, kSide, kSide, image);
        peak = watch.peakBytes();
    }
    EXPECT_LE(peak, kHeapBound);
    EXPECT_EQ(image.width, picture.width);
    EXPECT_EQ(image.height, picture.height);
    ASSERT_EQ(image.visibleWidth, kSide);
    ASSERT_EQ(image.visibleHeight, kSide);
    EXPECT_EQ(image.pixels, picture.corner);
}

INSTANTIATE_TEST_SUITE_P(Forms, LargeFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
