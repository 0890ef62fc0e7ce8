// What the frame file layer does alike on every system: reads through Windows paths from the
// current directory, refusals that name the absolute path, files shared with readers, the
// caller's buffer reused and large files read only where asked.
#include "FrameFileCases.h"

#include <fstream>
#include <random>
#include <utility>

#include "platform/base/Exceptions.h"
#include "platform/files/FrameFile.h"

namespace floater::frame_file_test {

using platform::EFOpenError;
using platform::FrameFile;
using namespace std::string_literals;

void writeFile(const fs::path& path, const std::string& contents) {
    // A bare name such as 7.bmp has an empty parent path, so "." is passed in its place.
    fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    // The temporary stream closes at the end of the statement, so the contents are written out
    // before a test opens the file. Binary mode keeps line ends as given on Windows.
    std::ofstream(path, std::ios::binary) << contents;
}

// The size must be at least 5: below that the end marker would overlap "BM", and below 3 the seek
// offset would wrap around.
void writeLargeFile(const fs::path& path, std::uint64_t size) {
    writeFile(path, "BM");
    fs::resize_file(path, size);
    // Opening for both reading and writing keeps the existing contents; writing alone would
    // truncate the file and lose its start and its size.
    std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
        .seekp(static_cast<std::streamoff>(size - 3))
        .write("end", 3);
}

// Built from the range rather than as a C string, so zero bytes are kept.
std::string asText(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

std::string contentsOf(const std::string& windowsPath, Buffer& buffer) {
    FrameFile file(windowsPath, buffer);
    // The text is a copy, so it stays valid after the file is gone and the buffer is reused.
    return asText(file.Fetch(0, file.Size()));
}

std::string contentsOf(const std::string& windowsPath) {
    Buffer buffer;
    return contentsOf(windowsPath, buffer);
}

std::string openErrorOf(const std::string& windowsPath) {
    Buffer buffer;
    try {
        // Only EFOpenError is caught; another exception leaves the function and fails the test. If
        // the file opens after all, the note returned below lacks the prefix refusedAsExpected
        // looks for.
        const FrameFile file(windowsPath, buffer);
    } catch (const EFOpenError& error) {
        return error.what();
    }
    return "(no EFOpenError)";
}

::testing::AssertionResult refusedAsExpected(const Refusal& refusal) {
    // The path part must match exactly. Only what follows it is left to isReasonFor, since each
    // system words the reason its own way.
    const std::string text = openErrorOf(refusal.windowsPath);
    const std::string prefix = "Cannot open file \"" + failurePath(refusal.windowsPath) + "\". ";
    if (!text.starts_with(prefix)) {
        return ::testing::AssertionFailure() << text << "\ninstead of a text starting " << prefix;
    }
    return isReasonFor(refusal, text.substr(prefix.size()));
}

void FrameFileTest::SetUp() {
    previous_ = fs::current_path();
    std::random_device random;
    // create_directory returns false when the name is already taken, so the loop draws another
    // number until the directory is really new.
    do {
        directory_ = fs::temp_directory_path() / ("floater-frame-file-" + std::to_string(random()));
    } while (!fs::create_directory(directory_));
    fs::current_path(directory_);
}

void FrameFileTest::TearDown() {
    // Leaves the directory before removing it, as Windows does not delete a process's current
    // directory.
    fs::current_path(previous_);
    std::error_code ignored;  // a leftover temporary directory is no test failure
    fs::permissions(directory_, fs::perms::owner_all, ignored);
    fs::remove_all(directory_, ignored);
}

void FrameFileTest::enterFolder(const std::string& name) {
    // Built on directory_ and not on the current directory, so repeated calls make siblings
    // instead of nesting. Use a new name each time: an existing folder would be entered with its
    // old files.
    const fs::path folder = directory_ / name;
    fs::create_directory(folder);
    fs::current_path(folder);
}

namespace {

struct Read {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path and contents
    const char* windowsPath;
    std::string contents;
};

// The s suffix keeps the full length of a text with a zero byte inside; as a plain literal it
// would end after "BM".
const Read kReads[] = {
    {"through a backslash path", {{"gif/7.bmp", "BM\0\x01tail"s}}, "gif\\7.bmp", "BM\0\x01tail"s},
    {"in the current directory", {{"7.bmp", "seven"}}, "7.bmp", "seven"},
    {"an empty file", {{"gif/1.bmp", ""}}, "gif\\1.bmp", ""},
    {"beside others", {{"gif/1.bmp", "one"}, {"gif/2.bmp", "two"}}, "gif\\2.bmp", "two"},
};

TEST_F(FrameFileTest, ReadsTheWholeFile) {
    for (const Read& read : kReads) {
        SCOPED_TRACE(read.name);
        // The element's index, 0 for the first, names its folder. This needs the loop variable to
        // be a reference into the array.
        enterFolder(std::to_string(&read - kReads));
        for (const auto& [path, contents] : read.files) writeFile(path, contents);
        Buffer buffer;
        FrameFile file(read.windowsPath, buffer);
        EXPECT_EQ(file.Size(), read.contents.size());
        // Asks for 100 bytes more than there are, so Fetch must stop at the file's end, for the
        // empty file too.
        EXPECT_EQ(asText(file.Fetch(0, read.contents.size() + 100)), read.contents);
    }
}

TEST_F(FrameFileTest, ResolvesAgainstTheDirectoryCurrentAtTheCall) {
    writeFile("a/gif/1.bmp", "from a");
    writeFile("b/gif/1.bmp", "from b");
    // The same relative path is opened from two directories, so a result remembered from the first
    // would give "from a" twice.
    fs::current_path("a");
    EXPECT_EQ(contentsOf("gif\\1.bmp"), "from a");
    fs::current_path("../b");
    EXPECT_EQ(contentsOf("gif\\1.bmp"), "from b");
}

const Refusal kRefusals[] = {
    {"nothing there", [] {}, "gif\\7.bmp", "No such file or directory"},
    {"no file of the name in its folder", [] { fs::create_directory("gif"); }, "gif\\21.bmp",
     "No such file or directory"},
    {"no name matches even ignoring case", [] { writeFile("GIF/8.BMP", ""); }, "gif\\7.bmp",
     "No such file or directory"},
    {"a directory", [] { fs::create_directories("gif/7.bmp"); }, "gif\\7.bmp", "Is a directory"},
    {"a case variant that is a directory, named as asked",
     [] { fs::create_directories("GIF/7.BMP"); }, "gif\\7.bmp", "Is a directory"},
    {"a path through a file", [] { writeFile("gif", ""); }, "gif\\7.bmp", "Not a directory"},
};

TEST_F(FrameFileTest, FailureNamesTheAbsolutePathAndTheReason) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        // The folder must be entered before prepare runs, since the cases use relative paths, and
        // stay current through the check, since failurePath starts from the current directory.
        enterFolder(std::to_string(&refusal - kRefusals));
        refusal.prepare();
        EXPECT_TRUE(refusedAsExpected(refusal));
    }
}

TEST_F(FrameFileTest, OtherReadersMayHoldTheFileOpen) {
    writeFile("gif/4.bmp", "BMreader");
    // Stays open while the file is read below. On Windows, an open that did not share with
    // existing readers would fail here.
    std::ifstream reader("gif/4.bmp", std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    EXPECT_EQ(contentsOf("gif\\4.bmp"), "BMreader");
}

TEST_F(FrameFileTest, SmallerFileReusesTheBuffer) {
    // The larger file is read first, so its storage has room for the 500 bytes of the second. An
    // unchanged data pointer then shows that nothing was reallocated.
    writeFile("1.bmp", std::string(1000, 'a'));
    writeFile("2.bmp", std::string(500, 'b'));
    Buffer buffer;
    EXPECT_EQ(contentsOf("1.bmp", buffer), std::string(1000, 'a'));
    const std::uint8_t* storage = buffer.data();
    EXPECT_EQ(contentsOf("2.bmp", buffer), std::string(500, 'b'));
    EXPECT_EQ(buffer.data(), storage);
}

// Larger than any frame, and still a file: read only where asked, with a bounded buffer.
TEST_F(FrameFileTest, LargeFileIsReadOnlyWhereAsked) {
    constexpr std::uint64_t kSize = (std::uint64_t{100} << 20) + 1;
    writeLargeFile("big.bmp", kSize);
    Buffer buffer;
    FrameFile file("big.bmp", buffer);
    EXPECT_EQ(file.Size(), kSize);
    EXPECT_EQ(asText(file.Fetch(0, 2)), "BM");
    // Only 3 bytes remain from this offset, so 100 requested give 3. Starting exactly at the size,
    // as on the next line, gives none.
    EXPECT_EQ(asText(file.Fetch(kSize - 3, 100)), "end");
    EXPECT_EQ(asText(file.Fetch(kSize, 100)), "");
    EXPECT_EQ(asText(file.Fetch(kSize / 2, 4)), std::string(4, '\0'));
    EXPECT_EQ(asText(file.Fetch(0, 2)), "BM") << "after reading far into the file";
    // Capacity is checked rather than size, so an earlier large read would still show. The bound
    // is 256 KiB for a file of just over 100 MiB.
    EXPECT_LE(buffer.capacity(), std::size_t{256} << 10);
}

}  // namespace
}  // namespace floater::frame_file_test
