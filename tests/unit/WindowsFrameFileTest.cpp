// The frame file layer of the Windows build alone (under Wine here): the file shared with
// readers but not with writers, and the system's own text when a file cannot be opened. The
// cases of every system are in FrameFileCases.cpp.
#include <fstream>

#include "FrameFileCases.h"

namespace floater::frame_file_test {

std::string failurePath(const std::string& windowsPath) {
    return fs::absolute(windowsPath).string();
}

// The system's text, without its full stop (the report adds one where it is due).
::testing::AssertionResult isReasonFor(const Refusal&, const std::string& reason) {
    if (!reason.empty() && reason.find_last_not_of(".\r\n ") == reason.size() - 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the reason \"" << reason << "\"";
}

namespace {

class WindowsFrameFileTest : public FrameFileTest {};

// Writers are denied: a file held open for writing is not read half-written.
TEST_F(WindowsFrameFileTest, AFileHeldOpenForWritingIsRefused) {
    writeFile("gif/5.bmp", "BMwriter");
    std::ofstream writer("gif/5.bmp", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());
    EXPECT_TRUE(refusedAsExpected({"held open for writing", [] {}, "gif\\5.bmp", ""}));
}

}  // namespace
}  // namespace floater::frame_file_test
