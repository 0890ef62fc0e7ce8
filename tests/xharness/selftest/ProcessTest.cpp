/*
 * Runs Process against real children, mostly one-line shell scripts, and checks what reaches them,
 * how their end is reported and how they are stopped. The fixture gives each test a temporary
 * folder with the children's working folder and logs in it, and its helpers start the children
 * there. Scripts that sleep for a minute stand for a child that does not end by itself during the
 * test, so its end must come from a signal or a stop. Whether a child is really gone is asked of
 * the kernel by pid, not of Process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "platform/base/UniqueFd.h"
#include "xharness/PollUntil.h"
#include "xharness/Process.h"
#include "xharness/TempDir.h"

namespace floater::xharness {
namespace {

class ProcessTest : public ::testing::Test {
  protected:
    Process shell(const std::string& script,
                  std::map<std::string, std::optional<std::string>> env = {}) {
        return Process(ProcessOptions{.argv = {"/bin/sh", "-c", script},
                                      .workDir = temp.subdir("work"),
                                      .env = std::move(env),
                                      .logDir = temp.subdir("logs"),
                                      .stopGrace = 200ms});
    }

    // A process that ignores SIGTERM (the disposition survives exec) and says when it does.
    Process stubborn() {
        // The trap is set before "ready" is printed, and exec keeps the pid, so signals sent to
        // the child reach sleep itself and not a shell waiting for it.
        Process p = shell("trap '' TERM; echo ready; exec sleep 60");
        // Without this wait a SIGTERM could arrive before the trap is set and end the shell with
        // 143.
        EXPECT_TRUE(pollUntil([&] { return p.readStdout() == "ready\n"; }));
        return p;
    }

    // The fixture outlives the test body, so the folder is still there when the body's Process
    // objects are destroyed.
    TempDir temp;
};

// Signal 0 only asks whether the pid exists. An unreaped zombie still does, so ESRCH means ended
// and reaped; any other error does not count as gone.
bool pidIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST_F(ProcessTest, RunsInItsFolderWithTheGivenEnvironmentAndKeepsItsOutput) {
    // ${HOME-unset} prints "unset" only when HOME is absent, not when it is empty, so nullopt has
    // to remove the variable.
    Process p = shell("pwd; printf '%s|%s' \"$PROBE\" \"${HOME-unset}\"; echo oops >&2; exit 3",
                      {{"PROBE", "a value"}, {"HOME", std::nullopt}});
    ASSERT_EQ(p.waitExit(10s), 3);
    EXPECT_EQ(p.readStdout(), (temp.path() / "work").string() + "\na value|unset");
    EXPECT_EQ(p.readStderr(), "oops\n");
}

TEST_F(ProcessTest, ReportsNothingWhileRunningAndTheSameCodeOnceEnded) {
    // read fails with status 1 at end of file, and the shell exits with the status of its last
    // command.
    Process p = shell("read line");  // stdin is /dev/null: ends at once
    ASSERT_EQ(p.waitExit(10s), 1);
    EXPECT_EQ(p.waitExit(0ms), 1);
    EXPECT_FALSE(p.running());

    Process sleeper = shell("exec sleep 60");
    EXPECT_EQ(sleeper.waitExit(50ms), std::nullopt);
    EXPECT_TRUE(sleeper.running());
}

struct SignalCase {
    int signal;
    int exitCode;
};

class ProcessSignalTest : public ProcessTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ProcessSignalTest, ASignalEndingItGives128PlusItsNumber) {
    Process p = shell("exec sleep 60");
    // It does not matter whether the shell has reached its exec yet: the pid is the same before
    // and after.
    p.signal(GetParam().signal);
    EXPECT_EQ(p.waitExit(10s), GetParam().exitCode);
}

// 128 + 15, 128 + 9 and 128 + 2.
INSTANTIATE_TEST_SUITE_P(Signals, ProcessSignalTest,
                         ::testing::Values(SignalCase{SIGTERM, 143}, SignalCase{SIGKILL, 137},
                                           SignalCase{SIGINT, 130}));

TEST_F(ProcessTest, StopKillsWhatIgnoresSigterm) {
    Process p = stubborn();
    // 137 shows that SIGKILL did it; a child ended by SIGTERM would give 143.
    EXPECT_EQ(p.stop(100ms), 128 + SIGKILL);
    EXPECT_TRUE(pidIsGone(p.pid()));
}

TEST_F(ProcessTest, DestructorStopsAndReapsByPid) {
    pid_t pid = 0;
    {
        Process p = stubborn();
        pid = p.pid();
    }
    EXPECT_TRUE(pidIsGone(pid));  // not even a zombie is left
}

TEST_F(ProcessTest, MovedFromProcessLeavesTheChildToTheNewOwner) {
    Process first = shell("exec sleep 60");
    const pid_t pid = first.pid();
    Process second(std::move(first));
    EXPECT_EQ(second.pid(), pid);
    EXPECT_TRUE(second.running());
    // 143 is 128 + SIGTERM, so the child was still alive for its new owner to stop.
    EXPECT_EQ(second.stop(), 143);
}

TEST_F(ProcessTest, PassesOnlyTheFdsItIsAskedTo) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    platform::UniqueFd readEnd(ends[0]);
    platform::UniqueFd writeEnd(ends[1]);
    const platform::UniqueFd leaky(open("/dev/null", O_RDONLY));  // no O_CLOEXEC on purpose
    ASSERT_TRUE(leaky);
    // The script's last command sets its exit code: 0 if the leaky descriptor exists in the child,
    // 1 if it does not.
    const std::string script = "echo through >&" + std::to_string(writeEnd.get()) +
                               "; [ -e /proc/$$/fd/" + std::to_string(leaky.get()) + " ]";
    Process p(ProcessOptions{.argv = {"/bin/sh", "-c", script},
                             .logDir = temp.subdir("logs"),
                             .inheritFds = {writeEnd.get()}});
    EXPECT_EQ(p.waitExit(10s), 1) << "the fd opened without O_CLOEXEC reached the child";
    // With our write end closed, the read below returns 0 instead of blocking if the child wrote
    // nothing.
    writeEnd.reset();
    std::array<char, 16> got{};
    EXPECT_EQ(read(readEnd.get(), got.data(), got.size()), 8);
    EXPECT_EQ(std::string(got.data(), 8), "through\n");
}

TEST_F(ProcessTest, ProcessesOfOneNameKeepSeparateLogs) {
    Process a = shell("echo first");
    Process b = shell("echo second");
    ASSERT_EQ(a.waitExit(10s), 0);
    ASSERT_EQ(b.waitExit(10s), 0);
    EXPECT_NE(a.stdoutPath(), b.stdoutPath());
    EXPECT_EQ(a.readStdout(), "first\n");
    EXPECT_EQ(b.readStdout(), "second\n");
}

TEST_F(ProcessTest, ThrowsWhenTheProgramCannotStart) {
    const auto start = [&](ProcessOptions options) {
        options.logDir = temp.subdir("logs");
        Process p(std::move(options));
    };
    // A missing path, a name not found in PATH and a missing working folder must all surface as an
    // exception from the constructor, not as an exit code.
    EXPECT_THROW(start({.argv = {"/nonexistent/program"}}), std::system_error);
    EXPECT_THROW(start({.argv = {"floater-no-such-command-in-path"}}), std::system_error);
    EXPECT_THROW(start({.argv = {"/bin/true"}, .workDir = temp.path() / "missing"}),
                 std::system_error);
}

}  // namespace
}  // namespace floater::xharness
