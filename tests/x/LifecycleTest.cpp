// How the program ends: with code 0 when asked to (SIGTERM, SIGINT from a terminal's
// Ctrl+C, SIGHUP from a closed session, or a pager's close request through the window
// manager), with code 1 and one line on stderr when there is no display.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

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
    // Each signal ends the program it is sent to, so each pass starts a new one on the same
    // desktop. EXPECT_EQ lets the remaining signals be tried after one fails.
    for (const auto& [name, number] : {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
                                       std::pair{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(name);
        const Floater f = startFloater(desktop());
        f.process.signal(number);
        // All three signals kill a process by default, which is no exit with code 0, so a 0 here
        // means the program caught the signal and ended by itself.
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

// The request goes through the window manager, so the kinds are limited to those that manage
// windows.
INSTANTIATE_TEST_SUITE_P(ManagingWms, CloseRequestTest, ::testing::ValuesIn(xh::kManagingWmKinds),
                         xh::wmKindTestName);

// An authority file holding one cookie for any display: a server given it with -auth lets
// in only clients that present that cookie.
std::filesystem::path writeAuthority(const std::filesystem::path& dir) {
    // A field is its length in two bytes, high byte first, then the bytes: "localhost" becomes 0,
    // 9 and its nine letters. The braces make a string of these two chars; parentheses would pick
    // the constructor taking a count and a char.
    const auto field = [](std::string_view bytes) {
        return std::string{static_cast<char>(bytes.size() >> 8U), static_cast<char>(bytes.size())} +
               std::string(bytes);
    };
    const std::filesystem::path path = dir / "Xauthority";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server is given its path.
    std::ofstream(path, std::ios::binary)
        << std::string{'\x01', '\x00'}  // FamilyLocal
        << field("localhost") << field("0") << field("MIT-MAGIC-COOKIE-1")
        << field("0123456789abcdef");
    return path;
}

enum class DisplayState { Unserved, Refusing, Empty };

struct NoDisplayCase {
    const char* name;
    DisplayState state;
    std::vector<std::string> mentions;  // what the line must name besides the display
};

std::ostream& operator<<(std::ostream& out, const NoDisplayCase& c) { return out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ExitsWithCode1AndOneLineOnStderr) {
    // Declared first and so destroyed last: the server and the program both have their log
    // directories in here.
    const xh::TempDir temp;
    std::optional<xh::XServer> server;
    std::string display;
    if (GetParam().state == DisplayState::Unserved) display = xh::unservedDisplayName();
    if (GetParam().state == DisplayState::Refusing) {
        server.emplace(xh::XServerOptions{.logDir = temp.subdir("server"),
                                          .extraArgs = {"-auth", writeAuthority(temp.path())}});
        display = server->displayName();
    }
    // XAUTHORITY names a file that is never created, so the program has no cookie to present and
    // cannot pick up one from the user's own authority file.
    xh::Process p(xh::ProcessOptions{
        .argv = {floaterBinary()},
        .workDir = temp.subdir("run"),
        .env = {{"DISPLAY", display}, {"XAUTHORITY", temp.path() / "no-cookies"}},
        .logDir = temp.subdir("logs")});
    ASSERT_EQ(p.waitExit(kExitDeadline), 1) << p.readStderr();
    const std::string err = p.readStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Together with the count this means exactly one line: "a\nb" also has one newline but does
    // not end in it, and a lone "\n" is too short.
    EXPECT_TRUE(err.size() > 1 && err.ends_with('\n')) << "not one line: \"" << err << "\"";
    // With an empty name the check would look for a bare pair of quotes, so the Empty case relies
    // on its mentions alone.
    if (!display.empty()) {
        EXPECT_THAT(err, HasSubstr("\"" + display + "\""));
    }
    for (const std::string& mention : GetParam().mentions) EXPECT_THAT(err, HasSubstr(mention));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"Unserved", DisplayState::Unserved, {"no X server accepts connections"}},
        NoDisplayCase{"Refusing",
                      DisplayState::Refusing,
                      {"the X server refused the connection: Authorization required"}},
        NoDisplayCase{"Empty", DisplayState::Empty, {"DISPLAY is not set"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace floater::xtest
