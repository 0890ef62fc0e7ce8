// How the program ends: with code 0 when asked to (SIGTERM, SIGINT from a terminal's
// Ctrl+C, SIGHUP from a closed session, or a pager's close request through the window
// manager), with code 1 and one line on stderr when there is no display.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "Floater.h"
#include "xharness/PollUntil.h"
#include "xharness/TempDir.h"
#include "xharness/XServer.h"

namespace floater::xtest {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr auto kExitDeadline = 10s;

class SignalTest : public xh::WmTest {};

TEST_P(SignalTest, SigtermSigintAndSighupEachEndItWithCode0) {
    for (const auto& [name, number] : {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
                                       std::pair{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(name);
        const Floater f = startFloater(desktop());
        f.process.signal(number);
        EXPECT_EQ(f.process.waitExit(kExitDeadline), 0) << f.process.readStderr();
    }
}

INSTANTIATE_TEST_SUITE_P(AllWms, SignalTest, ::testing::ValuesIn(xh::kAllWmKinds),
                         xh::wmKindTestName);

class CloseRequestTest : public xh::WmTest {};

TEST_P(CloseRequestTest, EndsWithCode0WhenAPagerClosesTheWindow) {
    const Floater f = startFloater(desktop());
    x().requestClose(f.window);
    EXPECT_EQ(f.process.waitExit(kExitDeadline), 0) << f.process.readStderr();
}

INSTANTIATE_TEST_SUITE_P(ManagingWms, CloseRequestTest, ::testing::ValuesIn(xh::kManagingWmKinds),
                         xh::wmKindTestName);

struct NoDisplayCase {
    const char* name;
    bool unserved;  // DISPLAY names a display nobody serves; else DISPLAY is empty
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ExitsWithCode1AndOneLineOnStderr) {
    const xh::TempDir temp;
    const std::string display = GetParam().unserved ? xh::unservedDisplayName() : "";
    xh::Process p(xh::ProcessOptions{.argv = {floaterBinary()},
                                     .workDir = temp.subdir("run"),
                                     .env = {{"DISPLAY", display}},
                                     .logDir = temp.subdir("logs")});
    ASSERT_EQ(p.waitExit(kExitDeadline), 1) << p.readStderr();
    const std::string err = p.readStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.size() > 1 && err.ends_with('\n')) << "not one line: \"" << err << "\"";
    if (GetParam().unserved) {
        EXPECT_THAT(err, HasSubstr(display));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"Unserved", true},
                                           NoDisplayCase{"Empty", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::xtest
