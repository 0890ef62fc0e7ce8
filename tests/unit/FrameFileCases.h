// The frame file layer on a real file system, on POSIX and on Windows (under Wine in the
// tests): what both must do is in FrameFileCases.cpp; each system's own cases, and the
// failure texts as each system words them, are in PosixFrameFileTest.cpp and
// WindowsFrameFileTest.cpp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace floater::frame_file_test {

namespace fs = std::filesystem;
using Buffer = std::vector<std::uint8_t>;

// Writes `contents` into `path`, making its folders first.
void writeFile(const fs::path& path, const std::string& contents);

// Sparse where the system allows, so cheap to make: "BM" at the start and "end" at the end.
void writeLargeFile(const fs::path& path, std::uint64_t size);

std::string asText(std::span<const std::uint8_t> bytes);

// The whole of the file, through `buffer`.
std::string contentsOf(const std::string& windowsPath, Buffer& buffer);
std::string contentsOf(const std::string& windowsPath);

// The EFOpenError text of opening `windowsPath`, or a note that nothing was thrown.
std::string openErrorOf(const std::string& windowsPath);

// A file that cannot be opened: `prepare` makes the case in the current directory.
// `posixReason` is the text POSIX ends the message with; Windows gives its own.
struct Refusal {
    const char* name;
    void (*prepare)();
    const char* windowsPath;
    const char* posixReason;
};

// Each system's file: the absolute path a failure to open `windowsPath` names, from the
// current directory, spelt as the system spells it.
std::string failurePath(const std::string& windowsPath);

// Each system's file: whether `reason`, the message's end after the path, is the one the
// system gives for `refusal`.
::testing::AssertionResult isReasonFor(const Refusal& refusal, const std::string& reason);

// Success when opening `refusal.windowsPath` throws the text of failurePath and of
// isReasonFor.
::testing::AssertionResult refusedAsExpected(const Refusal& refusal);

// Each test runs in a fresh temporary directory that is also the current directory.
class FrameFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh folder `name` inside the test's directory, made the current directory.
    void enterFolder(const std::string& name);

    [[nodiscard]] const fs::path& directory() const { return directory_; }

  private:
    fs::path previous_;
    fs::path directory_;
};

}  // namespace floater::frame_file_test
