// The frame file layer of the Windows build on a real file system (under Wine here): the
// path used as it stands, relative to the current directory; the file shared with readers
// but not with writers; the system's own text when a file cannot be opened.
//
// Each test runs in a fresh temporary directory that is also the current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FrameFile.h"
#include "platform/base/Exceptions.h"

namespace {

namespace fs = std::filesystem;
using floater::platform::EFOpenError;
using floater::platform::FrameFile;
using Buffer = std::vector<std::uint8_t>;

void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string asText(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The whole of the file, through `buffer`.
std::string contentsOf(const std::string& windowsPath, Buffer& buffer) {
    FrameFile file(windowsPath, buffer);
    return asText(file.Fetch(0, file.Size()));
}

std::string contentsOf(const std::string& windowsPath) {
    Buffer buffer;
    return contentsOf(windowsPath, buffer);
}

std::string openErrorOf(const std::string& windowsPath) {
    Buffer buffer;
    try {
        const FrameFile file(windowsPath, buffer);
    } catch (const EFOpenError& error) {
        return error.what();
    }
    return "(no EFOpenError)";
}

class WindowsFrameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        directory_ = fs::temp_directory_path() /
                     ("floater-frame-file-" + std::to_string(std::random_device{}()));
        fs::create_directories(directory_);
        fs::current_path(directory_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;  // a leftover temporary directory is no test failure
        fs::remove_all(directory_, ignored);
    }

  private:
    fs::path previous_;
    fs::path directory_;
};

TEST_F(WindowsFrameFileTest, ReadsTheWholeFileByItsRelativeWindowsPath) {
    writeFile("gif/7.bmp", std::string("BM\0\x01tail", 8));
    EXPECT_EQ(contentsOf("gif\\7.bmp"), std::string("BM\0\x01tail", 8));
}

TEST_F(WindowsFrameFileTest, AnEmptyFileGivesNoBytes) {
    writeFile("gif/1.bmp", "");
    Buffer buffer;
    FrameFile file("gif\\1.bmp", buffer);
    EXPECT_EQ(file.Size(), 0U);
    EXPECT_TRUE(file.Fetch(0, 100).empty());
}

// The text names the absolute path and ends with the system's reason, without its full stop.
TEST_F(WindowsFrameFileTest, AMissingFileIsReportedWithItsAbsolutePathAndTheSystemsReason) {
    fs::create_directories("gif");
    const std::string absolute = fs::absolute("gif\\21.bmp").string();
    const std::string text = openErrorOf("gif\\21.bmp");
    const std::string prefix = "Cannot open file \"" + absolute + "\". ";
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    const std::string reason = text.substr(prefix.size());
    EXPECT_FALSE(reason.empty()) << text;
    EXPECT_EQ(reason.find_last_not_of(".\r\n "), reason.size() - 1) << text;
}

TEST_F(WindowsFrameFileTest, AMissingFolderIsReportedLikeAMissingFile) {
    const std::string text = openErrorOf("gif\\2.bmp");
    EXPECT_TRUE(
        text.starts_with("Cannot open file \"" + fs::absolute("gif\\2.bmp").string() + "\". "))
        << text;
}

TEST_F(WindowsFrameFileTest, ADirectoryIsNotRead) {
    fs::create_directories("gif/3.bmp");
    EXPECT_TRUE(openErrorOf("gif\\3.bmp").starts_with("Cannot open file \"")) << "read a folder";
}

TEST_F(WindowsFrameFileTest, OtherReadersMayHoldTheFileOpen) {
    writeFile("gif/4.bmp", "BMreader");
    std::ifstream reader("gif/4.bmp", std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    EXPECT_EQ(contentsOf("gif\\4.bmp"), "BMreader");
}

// Writers are denied: a file held open for writing is not read half-written.
TEST_F(WindowsFrameFileTest, AFileHeldOpenForWritingIsRefused) {
    writeFile("gif/5.bmp", "BMwriter");
    std::ofstream writer("gif/5.bmp", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());
    EXPECT_TRUE(openErrorOf("gif\\5.bmp").starts_with("Cannot open file \"")) << "read it anyway";
}

TEST_F(WindowsFrameFileTest, TheBufferTakesEachFileInTurn) {
    writeFile("gif/8.bmp", "BMlonger-file");
    writeFile("gif/9.bmp", "BMs");
    Buffer buffer;
    EXPECT_EQ(contentsOf("gif\\8.bmp", buffer), "BMlonger-file");
    EXPECT_EQ(contentsOf("gif\\9.bmp", buffer), "BMs");
}

// Past the first read, stretches are read where they are asked for.
TEST_F(WindowsFrameFileTest, ReadsAStretchFarIntoALargeFile) {
    std::string large(std::size_t{1} << 20, 'a');
    large.replace(large.size() - 4, 4, "tail");
    writeFile("gif/6.bmp", large);
    Buffer buffer;
    FrameFile file("gif\\6.bmp", buffer);
    ASSERT_EQ(file.Size(), large.size());
    EXPECT_EQ(asText(file.Fetch(large.size() - 4, 100)), "tail");
    EXPECT_EQ(asText(file.Fetch(0, 2)), "aa");
}

}  // namespace
