// The frame file layer on a real file system: Windows paths, the case-insensitive lookup,
// the exact failure texts, files that must not be read (directories, FIFOs, devices), reads
// of large files only where asked, and the reuse of the caller's buffer.
//
// Each test runs in a fresh temporary directory that is also the current directory.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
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
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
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

// The EFOpenError text of opening `windowsPath`, or a note that nothing was thrown.
std::string openErrorOf(const std::string& windowsPath) {
    Buffer buffer;
    try {
        const FrameFile file(windowsPath, buffer);
    } catch (const EFOpenError& error) {
        return error.what();
    }
    return "(no EFOpenError)";
}

// Tests run as root, who may read any file: permissions are checked by a child that first
// becomes "nobody". Its answer comes back through a pipe.
std::string openErrorAsUnprivileged(const std::string& windowsPath) {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const bool dropped = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 &&
                                                  ::setgid(gid) == 0 && ::setuid(uid) == 0);
        const std::string message = dropped ? openErrorOf(windowsPath) : "(still root)";
        const ssize_t written = ::write(pipeFds[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string message;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, got);
    ::close(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "(the child failed: " + message + ")";
    }
    return message;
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
    EXPECT_EQ(contentsOf("gif\\7.bmp"), "seven");
}

TEST_F(FrameFileTest, ResolvesAgainstTheDirectoryCurrentAtTheCall) {
    writeFile("a/gif/1.bmp", "from a");
    writeFile("b/gif/1.bmp", "from b");
    fs::current_path("a");
    EXPECT_EQ(contentsOf("gif\\1.bmp"), "from a");
    fs::current_path("../b");
    EXPECT_EQ(contentsOf("gif\\1.bmp"), "from b");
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
        EXPECT_EQ(contentsOf("gif\\7.bmp"), lookup.chosen);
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
        FAIL() << "opening a FIFO blocked";
    }
    EXPECT_EQ(message.get(), expectedError("7.bmp", "Invalid argument"));
}

TEST_F(FrameFileTest, RefusesAnUnreadableFile) {
    writeFile("7.bmp", "secret");
    fs::permissions("7.bmp", fs::perms::none);
    fs::permissions(directory_,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EQ(openErrorAsUnprivileged("7.bmp"), expectedError("7.bmp", "Permission denied"));
}

TEST_F(FrameFileTest, ZeroLengthFileHasNoBytes) {
    writeFile("empty.bmp", "");
    Buffer buffer;
    FrameFile file("empty.bmp", buffer);
    EXPECT_EQ(file.Size(), 0U);
    EXPECT_TRUE(file.Fetch(0, 10).empty());
}

TEST_F(FrameFileTest, SmallerFileReusesTheBuffer) {
    writeFile("1.bmp", std::string(1000, 'a'));
    writeFile("2.bmp", std::string(500, 'b'));
    Buffer buffer;
    EXPECT_EQ(contentsOf("1.bmp", buffer), std::string(1000, 'a'));
    const std::uint8_t* storage = buffer.data();
    EXPECT_EQ(contentsOf("2.bmp", buffer), std::string(500, 'b'));
    EXPECT_EQ(buffer.data(), storage);
}

// Sparse, so cheap to make: a marker at the start and one at the end, holes between.
void writeLargeFile(const std::string& name, std::uint64_t size) {
    writeFile(name, "BM");
    fs::resize_file(name, size);
    std::fstream(name, std::ios::binary | std::ios::in | std::ios::out)
        .seekp(static_cast<std::streamoff>(size - 3))
        .write("end", 3);
}

// Larger than any frame, and still a file: read only where asked, with a bounded buffer.
TEST_F(FrameFileTest, LargeFileIsReadOnlyWhereAsked) {
    constexpr std::uint64_t kSize = (std::uint64_t{100} << 20) + 1;
    writeLargeFile("big.bmp", kSize);
    Buffer buffer;
    FrameFile file("big.bmp", buffer);
    EXPECT_EQ(file.Size(), kSize);
    EXPECT_EQ(asText(file.Fetch(0, 2)), "BM");
    EXPECT_EQ(asText(file.Fetch(kSize - 3, 100)), "end");
    EXPECT_EQ(asText(file.Fetch(kSize, 100)), "");
    EXPECT_EQ(asText(file.Fetch(kSize / 2, 4)), std::string(4, '\0'));
    EXPECT_LE(buffer.capacity(), std::size_t{256} << 10);
}

// A file cut short while open gives what is left, and the reader takes that for its end.
TEST_F(FrameFileTest, FileThatShrinksWhileOpenGivesWhatIsLeft) {
    writeLargeFile("7.bmp", std::uint64_t{1} << 20);
    Buffer buffer;
    FrameFile file("7.bmp", buffer);
    fs::resize_file("7.bmp", 600 << 10);
    EXPECT_EQ(file.Fetch((std::uint64_t{1} << 20) - 3, 3).size(), 0U);
    EXPECT_EQ(file.Fetch((600 << 10) - 2, 10).size(), 2U);
}

}  // namespace
