// The program's file replaced on disk while it runs, the way an upgrade does it (a new file
// renamed over the old one): a report made afterwards still names the program "floater",
// on standard error and on its box.
#include <gmock/gmock.h>

#include <filesystem>

#include "Figures.h"
#include "Floater.h"
#include "ReportBoxes.h"
#include "xharness/PollUntil.h"
#include "xharness/TempDir.h"

namespace floater::xtest {
namespace {

using ::testing::StartsWith;
namespace fs = std::filesystem;

class ReplacedExecutableTest : public xh::WmTest {};

TEST_P(ReplacedExecutableTest, LaterReportsStillNameTheProgram) {
    const xh::TempDir bin("floater-bin");
    const fs::path exe = bin.path() / "floater";
    fs::copy_file(floaterBinary(), exe);
    const fs::path gif = desktop().runDir() / "gif";
    writeFrames(gif, [](int n) { return frameFile(n, frameForms().front()); });
    xh::Process& p = desktop().start({exe.string()});
    ASSERT_TRUE(desktop().awaitWindowOf(p)) << p.readStderr();

    fs::copy_file(floaterBinary(), bin.path() / "floater.new");
    fs::rename(bin.path() / "floater.new", exe);
    fs::remove_all(gif);

    const std::optional<Window> box = awaitReportBox(x(), p.pid());
    ASSERT_TRUE(box) << p.readStderr();
    EXPECT_EQ(x().property(*box, "WM_NAME").value_or(xh::Property{}).bytes, "floater");
    ASSERT_TRUE(xh::pollUntil([&] { return !p.readStderr().empty(); }));
    EXPECT_THAT(p.readStderr(), StartsWith("floater: Cannot open file"));
}

INSTANTIATE_TEST_SUITE_P(Openbox, ReplacedExecutableTest, ::testing::Values(xh::WmKind::Openbox),
                         xh::wmKindTestName);

}  // namespace
}  // namespace floater::xtest
