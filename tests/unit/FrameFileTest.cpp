// The frame file layer on a real file system: Windows paths, the case-insensitive lookup,
// the exact failure texts, files that must not be read (directories, FIFOs, devices), and
// the reuse of the caller's buffer.
//
// Each test runs in a fresh temporary directory that is also the current directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/FrameFile.h"
#include "platform/base/Exceptions.h"

namespace {

namespace fs = std::filesystem;
using floater::platform::EFOpenError;
using floater::platform::ReadFrameFile;
using Buffer = std::vector<std::uint8_t>;

void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string asText(const Buffer& buffer) { return {buffer.begin(), buffer.end()}; }

// The EFOpenError text of reading `windowsPath`, or a note that nothing was thrown.
std::string openErrorOf(const std::string& windowsPath) {
    Buffer buffer;
    try {
        ReadFrameFile(windowsPath, buffer);
    } catch (const EFOpenError& error) {
        return error.what();
    }
    return "(no EFOpenError)";
}

class FrameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "floater-frame-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        fs::current_path(directory_);
        here_ = fs::current_path().string();  // as getcwd spells it, symlinks resolved
    }

    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;  // a leftover temporary directory is no test failure
        fs::permissions(directory_, fs::perms::owner_all, ignored);
        fs::remove_all(directory_, ignored);
    }

    [[nodiscard]] std::string expectedError(const std::string& nativePath,
                                            const std::string& reason) const {
        return "Cannot open file \"" + here_ + "/" + nativePath + "\". " + reason;
    }

    fs::path previous_;
    fs::path directory_;
    std::string here_;
};

TEST_F(FrameFileTest, ReadsTheWholeFileThroughABackslashPath) {
    writeFile("gif/7.bmp", "seven");
    Buffer buffer;
    ReadFrameFile("gif\\7.bmp", buffer);
    EXPECT_EQ(asText(buffer), "seven");
}

TEST_F(FrameFileTest, ResolvesAgainstTheDirectoryCurrentAtTheCall) {
    writeFile("a/gif/1.bmp", "from a");
    writeFile("b/gif/1.bmp", "from b");
    Buffer buffer;
    fs::current_path("a");
    ReadFrameFile("gif\\1.bmp", buffer);
    EXPECT_EQ(asText(buffer), "from a");
    fs::current_path("../b");
    ReadFrameFile("gif\\1.bmp", buffer);
    EXPECT_EQ(asText(buffer), "from b");
}

struct CaseLookup {
    const char* name;
    std::vector<const char*> files;  // each file's contents are its own path
    const char* chosen;
};

const CaseLookup kCaseLookups[] = {
    {"exact name wins over variants", {"GIF/7.BMP", "gif/7.bmp", "Gif/7.bmp"}, "gif/7.bmp"},
    {"directory and file in upper case", {"GIF/7.BMP"}, "GIF/7.BMP"},
    {"only the directory differs", {"Gif/7.bmp"}, "Gif/7.bmp"},
    {"only the file differs", {"gif/7.Bmp"}, "gif/7.Bmp"},
    {"exact directory first, then a file variant", {"gif/7.BMP", "GIF/7.bmp"}, "gif/7.BMP"},
    {"first directory variant in byte order", {"Gif/7.bmp", "GIF/7.bmp", "gIF/7.bmp"}, "GIF/7.bmp"},
    {"first file variant in byte order", {"gif/7.bmp.x", "gif/7.Bmp", "gif/7.BMP"}, "gif/7.BMP"},
};

TEST_F(FrameFileTest, FindsANameThatDiffersOnlyInCase) {
    for (const CaseLookup& lookup : kCaseLookups) {
        SCOPED_TRACE(lookup.name);
        const fs::path root = fs::path(here_) / std::to_string(&lookup - kCaseLookups);
        fs::create_directory(root);
        fs::current_path(root);
        for (const char* file : lookup.files) {
            writeFile(file, file);
        }
        Buffer buffer;
        ReadFrameFile("gif\\7.bmp", buffer);
        EXPECT_EQ(asText(buffer), lookup.chosen);
    }
}

struct OpenFailure {
    const char* name;
    void (*prepare)();
    const char* windowsPath;
    const char* nativePath;  // as the message names it
    const char* reason;
};

const OpenFailure kOpenFailures[] = {
    {"nothing there", [] {}, "gif\\7.bmp", "gif/7.bmp", "No such file or directory"},
    {"no name matches even ignoring case", [] { writeFile("GIF/8.BMP", ""); }, "gif\\7.bmp",
     "gif/7.bmp", "No such file or directory"},
    {"a directory", [] { fs::create_directories("gif/7.bmp"); }, "gif\\7.bmp", "gif/7.bmp",
     "Is a directory"},
    {"a case variant that is a directory, named as asked",
     [] { fs::create_directories("GIF/7.BMP"); }, "gif\\7.bmp", "gif/7.bmp", "Is a directory"},
    {"a device", [] { fs::create_symlink("/dev/null", "null.bmp"); }, "null.bmp", "null.bmp",
     "Invalid argument"},
    {"a dangling symbolic link", [] { fs::create_symlink("gone.bmp", "link.bmp"); }, "link.bmp",
     "link.bmp", "No such file or directory"},
    {"a path through a file", [] { writeFile("gif", ""); }, "gif\\7.bmp", "gif/7.bmp",
     "Not a directory"},
    {"a file larger than any frame (sparse, so cheap to make)",
     [] {
         writeFile("big.bmp", "BM");
         fs::resize_file("big.bmp", (std::uintmax_t{64} << 20) + 1);
     },
     "big.bmp", "big.bmp", "File too large"},
};

TEST_F(FrameFileTest, FailureNamesTheAbsolutePathAndTheReason) {
    for (const OpenFailure& failure : kOpenFailures) {
        SCOPED_TRACE(failure.name);
        const fs::path root = fs::path(here_) / std::to_string(&failure - kOpenFailures);
        fs::create_directory(root);
        fs::current_path(root);
        here_ = root.string();
        failure.prepare();
        EXPECT_EQ(openErrorOf(failure.windowsPath),
                  expectedError(failure.nativePath, failure.reason));
    }
}

// A FIFO without a writer would block a blocking open or read forever. Should the call hang,
// opening the FIFO for writing releases it, so the test fails instead of hanging.
TEST_F(FrameFileTest, RefusesAFifoWithoutBlocking) {
    ASSERT_EQ(::mkfifo("7.bmp", 0600), 0);
    auto message = std::async(std::launch::async, [] { return openErrorOf("7.bmp"); });
    if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        { std::ofstream release("7.bmp"); }
        message.wait();
        FAIL() << "ReadFrameFile blocked on a FIFO";
    }
    EXPECT_EQ(message.get(), expectedError("7.bmp", "Invalid argument"));
}

TEST_F(FrameFileTest, RefusesAnUnreadableFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which may read any file";
    }
    writeFile("7.bmp", "secret");
    fs::permissions("7.bmp", fs::perms::none);
    EXPECT_EQ(openErrorOf("7.bmp"), expectedError("7.bmp", "Permission denied"));
}

TEST_F(FrameFileTest, ZeroLengthFileGivesAnEmptyBuffer) {
    writeFile("big.bmp", std::string(100, 'x'));
    writeFile("empty.bmp", "");
    Buffer buffer;
    ReadFrameFile("big.bmp", buffer);
    ReadFrameFile("empty.bmp", buffer);
    EXPECT_TRUE(buffer.empty());
}

TEST_F(FrameFileTest, SmallerFileReusesTheBuffer) {
    writeFile("1.bmp", std::string(1000, 'a'));
    writeFile("2.bmp", std::string(500, 'b'));
    Buffer buffer;
    ReadFrameFile("1.bmp", buffer);
    const std::uint8_t* storage = buffer.data();
    ReadFrameFile("2.bmp", buffer);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(asText(buffer), std::string(500, 'b'));
}

// A one-off huge file is read whole, but its memory does not stay with the next frame.
TEST_F(FrameFileTest, HugeFileIsReadWholeAndItsMemoryGivenBack) {
    constexpr std::size_t kHuge = std::size_t{5} << 20;
    writeFile("huge.bmp", std::string(kHuge, 'h'));
    writeFile("7.bmp", "seven");
    Buffer buffer;
    ReadFrameFile("huge.bmp", buffer);
    ASSERT_EQ(buffer.size(), kHuge);
    EXPECT_EQ(buffer.back(), 'h');
    ReadFrameFile("7.bmp", buffer);
    EXPECT_EQ(asText(buffer), "seven");
    EXPECT_LE(buffer.capacity(), std::size_t{4} << 20);
}

}  // namespace
