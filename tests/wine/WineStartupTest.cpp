// A start-up that fails: with no display Wine can make no window, so creating the
// application's window fails before the loop runs. The program reports the error's kind, the
// module and the code address, then the error's text, and exits with code 1. The
// "Application Error" box itself cannot show without a display: its text is checked through
// the same report's line on standard error (which the C runtime writes with CR LF).
#include <gmock/gmock.h>

#include "Floater.h"
#include "xharness/TempDir.h"

namespace floater::winetest {
namespace {

using ::testing::MatchesRegex;
using namespace floater::xtest;
using namespace std::chrono_literals;

TEST(WineStartupTest, WithoutADisplayExitsWithCode1NamingTheErrorsKindModuleAndAddress) {
    const xh::TempDir temp;
    xh::Process p(xh::ProcessOptions{.argv = {floaterBinary()},
                                     .workDir = temp.subdir("run"),
                                     .env = {{"DISPLAY", ""}},
                                     .logDir = temp.subdir("logs")});
    ASSERT_EQ(p.waitExit(60s), 1) << p.readStderr();
    EXPECT_THAT(p.readStderr(),
                MatchesRegex("floater: Application Error: Exception EDisplayError in module "
                             "floater\\.exe at [0-9A-F]{16}\\.\r?\n"
                             "cannot create the application's window\\.\r?\n"));
}

}  // namespace
}  // namespace floater::winetest
