// The frame file layer on POSIX alone: the case-insensitive lookup of a case-sensitive file
// system, the failure texts as strerror words them, and files that must not be read (FIFOs,
// devices, unreadable files, files cut short while open). The cases of every system are in
// FrameFileCases.cpp.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

#include "FrameFileCases.h"
#include "platform/files/FrameFile.h"

namespace floater::frame_file_test {

std::string failurePath(const std::string& windowsPath) {
    std::string native = windowsPath;
    std::replace(native.begin(), native.end(), '\\', '/');
    return fs::current_path().string() + "/" + native;  // as getcwd spells it
}

::testing::AssertionResult isReasonFor(const Refusal& refusal, const std::string& reason) {
    if (reason == refusal.posixReason) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the reason \"" << reason << "\" instead of \"" << refusal.posixReason << "\"";
}

namespace {

using platform::FrameFile;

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

// The message of a refusal of the test's directory's `nativePath`.
std::string expectedError(const std::string& nativePath, const std::string& reason) {
    return "Cannot open file \"" + fs::current_path().string() + "/" + nativePath + "\". " + reason;
}

class PosixFrameFileTest : public FrameFileTest {};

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

TEST_F(PosixFrameFileTest, FindsANameThatDiffersOnlyInCase) {
    for (const CaseLookup& lookup : kCaseLookups) {
        SCOPED_TRACE(lookup.name);
        enterFolder(std::to_string(&lookup - kCaseLookups));
        for (const char* file : lookup.files) {
            writeFile(file, file);
        }
        EXPECT_EQ(contentsOf("gif\\7.bmp"), lookup.chosen);
    }
}

const Refusal kPosixRefusals[] = {
    {"a device", [] { fs::create_symlink("/dev/null", "null.bmp"); }, "null.bmp",
     "Invalid argument"},
    {"a dangling symbolic link", [] { fs::create_symlink("gone.bmp", "link.bmp"); }, "link.bmp",
     "No such file or directory"},
};

TEST_F(PosixFrameFileTest, RefusesWhatIsNoFile) {
    for (const Refusal& refusal : kPosixRefusals) {
        SCOPED_TRACE(refusal.name);
        enterFolder(std::to_string(&refusal - kPosixRefusals));
        refusal.prepare();
        EXPECT_TRUE(refusedAsExpected(refusal));
    }
}

// A FIFO without a writer would block a blocking open or read forever. Should the call hang,
// opening the FIFO for writing releases it, so the test fails instead of hanging.
TEST_F(PosixFrameFileTest, RefusesAFifoWithoutBlocking) {
    ASSERT_EQ(::mkfifo("7.bmp", 0600), 0);
    auto message = std::async(std::launch::async, [] { return openErrorOf("7.bmp"); });
    if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        { std::ofstream release("7.bmp"); }
        message.wait();
        FAIL() << "opening a FIFO blocked";
    }
    EXPECT_EQ(message.get(), expectedError("7.bmp", "Invalid argument"));
}

TEST_F(PosixFrameFileTest, RefusesAnUnreadableFile) {
    writeFile("7.bmp", "secret");
    fs::permissions("7.bmp", fs::perms::none);
    fs::permissions(directory(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EQ(openErrorAsUnprivileged("7.bmp"), expectedError("7.bmp", "Permission denied"));
}

// A file cut short while open gives what is left, and the reader takes that for its end.
// (Windows lets no one cut a file the program holds open.)
TEST_F(PosixFrameFileTest, FileThatShrinksWhileOpenGivesWhatIsLeft) {
    writeLargeFile("7.bmp", std::uint64_t{1} << 20);
    Buffer buffer;
    FrameFile file("7.bmp", buffer);
    fs::resize_file("7.bmp", 600 << 10);
    EXPECT_EQ(file.Fetch((std::uint64_t{1} << 20) - 3, 3).size(), 0U);
    EXPECT_EQ(file.Fetch((600 << 10) - 2, 10).size(), 2U);
}

}  // namespace
}  // namespace floater::frame_file_test
